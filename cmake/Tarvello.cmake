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

# tarvello_embed_layout(TARGET LAYOUT SYMBOL [DEPENDS files...] [FOLDERS folders...]): compiles a
# stored layout into TARGET as the std::string_view SYMBOL; the files its `file` values name are put
# in at build time, found beside the layout or else in the folders.
function(tarvello_embed_layout target layout symbol)
  cmake_parse_arguments(ARG "" "" "DEPENDS;FOLDERS" ${ARGN})
  get_filename_component(name ${layout} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}Layout.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND tarvello-layout-embed ${layout} ${output} ${symbol} ${ARG_FOLDERS}
    DEPENDS tarvello-layout-embed ${layout} ${ARG_DEPENDS}
    COMMENT "Embedding layout ${name}")
  target_sources(${target} PRIVATE ${output})
endfunction()
