# The local HTTPS download server, sourced by scripts/demo and the end-to-end tests: a CA of its
# own, a certificate for localhost signed by it, and nginx on the loopback serving one folder.
#
#   server_make_certificates DIR   DIR/ca.crt (to trust), DIR/server.{crt,key}; DIR/stranger.{crt,key}
#                                   is a localhost certificate from a CA nobody trusts
#   server_start DIR WWW PORT      serves WWW over HTTPS on 127.0.0.1:PORT (0: a free port); sets
#                                   SERVER_PORT and SERVER_URL. SERVER_CERT (default server) picks the
#                                   certificate, SERVER_LOCATIONS adds nginx location blocks
#   server_stop                    stops it; callers call it from their EXIT trap

server_pid=""

# One certificate for localhost and 127.0.0.1, signed by the CA whose files start with ca.
server__issue() {
  local dir=$1 ca=$2 name=$3
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj "/CN=localhost" \
    -keyout "$dir/$name.key" -out "$dir/$name.csr" 2>/dev/null
  printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nextendedKeyUsage=serverAuth\n' > "$dir/$name.ext"
  openssl x509 -req -in "$dir/$name.csr" -CA "$dir/$ca.crt" -CAkey "$dir/$ca.key" -CAcreateserial \
    -days 30 -extfile "$dir/$name.ext" -out "$dir/$name.crt" 2>/dev/null
  rm -f "$dir/$name.csr" "$dir/$name.ext"
}

server_make_certificates() {
  local dir=$1
  mkdir -p "$dir"
  [ -s "$dir/server.crt" ] && [ -s "$dir/stranger.crt" ] && return 0
  local ca
  for ca in ca stranger-ca; do
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 30 \
      -subj "/CN=Tarvello $ca" -keyout "$dir/$ca.key" -out "$dir/$ca.crt" 2>/dev/null
  done
  server__issue "$dir" ca server
  server__issue "$dir" stranger-ca stranger
}

# A port nothing listens on now (bash's /dev/tcp connects when something does).
server_free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}

server_start() {
  local dir=$1 www=$2 port=$3 cert=${SERVER_CERT:-server} attempt
  mkdir -p "$dir/nginx"
  for attempt in 1 2 3 4 5; do
    SERVER_PORT=$port
    [ "$port" = 0 ] && SERVER_PORT=$(server_free_port)
    cat > "$dir/nginx/nginx.conf" <<CONF
daemon off;
master_process off;
worker_processes 1;
pid $dir/nginx/nginx.pid;
error_log $dir/nginx/error.log;
events { worker_connections 64; }
http {
  access_log $dir/nginx/access.log;
  client_body_temp_path $dir/nginx;
  proxy_temp_path $dir/nginx;
  fastcgi_temp_path $dir/nginx;
  uwsgi_temp_path $dir/nginx;
  scgi_temp_path $dir/nginx;
  types { application/zip zip; }
  default_type application/octet-stream;
  sendfile on;
  server {
    listen 127.0.0.1:$SERVER_PORT ssl;
    ssl_certificate $dir/$cert.crt;
    ssl_certificate_key $dir/$cert.key;
    root $www;
    ${SERVER_LOCATIONS:-}
  }
}
CONF
    nginx -p "$dir/nginx" -c "$dir/nginx/nginx.conf" 2>>"$dir/nginx/start.log" &
    server_pid=$!
    local tries
    for tries in $(seq 50); do
      if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
      if (exec 3<>"/dev/tcp/127.0.0.1/$SERVER_PORT") 2>/dev/null; then
        SERVER_URL="https://localhost:$SERVER_PORT/"
        return 0
      fi
      sleep 0.1
    done
    server_stop
    [ "$port" = 0 ] || break
  done
  echo "download server: nginx did not start on port $SERVER_PORT:" >&2
  cat "$dir/nginx/start.log" "$dir/nginx/error.log" 2>/dev/null >&2
  return 1
}

server_stop() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
