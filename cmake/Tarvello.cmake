# tarvello_library(NAME [DEPS targets...]): one static library from every source of the
# calling folder; headers are included as "folder/Header.h" from the repository root.
function(tarvello_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# tarvello_test(NAME [DEPS targets...] [LABELS labels...]): one GoogleTest executable from
# every source of the calling folder, registered with CTest.
function(tarvello_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# Adds every subfolder of the calling folder that has a CMakeLists.txt (one suite or program each).
function(tarvello_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(EXISTS ${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()

# tarvello_embed_layout(TARGET LAYOUT SYMBOL [DEPENDS files or targets...] [FILES_FROM folders...]):
# compiles a stored layout into TARGET as the std::string_view SYMBOL; the files its `file` values
# name (in the layout's folder, else in a FILES_FROM folder) are put in at build time.
function(tarvello_embed_layout target layout symbol)
  cmake_parse_arguments(ARG "" "" "DEPENDS;FILES_FROM" ${ARGN})
  get_filename_component(name ${layout} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}Layout.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND tarvello-layout-embed ${layout} ${output} ${symbol} ${ARG_FILES_FROM}
    DEPENDS tarvello-layout-embed ${layout} ${ARG_DEPENDS}
    COMMENT "Embedding layout ${name}")
  target_sources(${target} PRIVATE ${output})
endfunction()

# tarvello_carry_support_libraries(TARGET): after linking, the program gets the support-library
# archive and its signature block appended. The debug information moves first into
# TARGET.debug (linked by name, so debuggers still find it): its constants would otherwise be
# read as archive items by the program's own archive scan.
function(tarvello_carry_support_libraries target)
  find_library(TARVELLO_CRYPTO_LIBRARY NAMES libcrypto.so.3 REQUIRED NO_CACHE)
  find_library(TARVELLO_TLS_LIBRARY NAMES libssl.so.3 REQUIRED NO_CACHE)
  set(program $<TARGET_FILE:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${program} ${program}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=${program}.debug ${program}
    COMMAND $<TARGET_FILE:tarvello-pack> append ${program}
            tesvira18_19/libcrypto.so.3=${TARVELLO_CRYPTO_LIBRARY}
            tesvira18_19/libssl.so.3=${TARVELLO_TLS_LIBRARY}
    COMMENT "Appending the support libraries to ${target}"
    VERBATIM)
  add_dependencies(${target} tarvello-pack)
endfunction()

# tarvello_embed_file(TARGET FILE SYMBOL): compiles the bytes of FILE into TARGET as the
# std::string_view SYMBOL, made again whenever the file changes.
function(tarvello_embed_file target input symbol)
  get_filename_component(name ${input} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}Bytes.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Embedding ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
