# Run as a script: writes OUTPUT, a C++ source holding the bytes of INPUT as the std::string_view
# SYMBOL (qualified names allowed, as in skin::MenuGlyphsFile).
#     cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=ns::Name -P EmbedFile.cmake
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
string(REGEX MATCH "^(.*)::([^:]*)$" qualified "${SYMBOL}")
if(qualified)
  set(open "namespace ${CMAKE_MATCH_1} {\n")
  set(close "}\n")
  set(name ${CMAKE_MATCH_2})
else()
  set(open "")
  set(close "")
  set(name ${SYMBOL})
endif()
file(WRITE ${OUTPUT} "// Made from ${INPUT} by the build; do not edit.\n#include <string_view>\n\n"
  "static const unsigned char kBytes[] = {\n    ${bytes}\n};\n\n${open}"
  "extern const std::string_view ${name};\n"
  "const std::string_view ${name}(reinterpret_cast<const char*>(kBytes), sizeof kBytes);\n${close}")
