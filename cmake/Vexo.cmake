# One function makes a subsystem library, one makes its test executable.

# vexo_add_library(<name> [DEPS <targets>...])
# Builds every .cpp under src/<name>/ into the static library vexo_<name>.
function(vexo_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(vexo_${name} STATIC ${sources})
  target_include_directories(vexo_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(vexo_${name} PUBLIC ${ARG_DEPS})
  target_compile_options(vexo_${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(VEXO_FATAL_ASSERTS)
    target_compile_definitions(vexo_${name} PUBLIC VEXO_FATAL_ASSERTS=1)
  endif()
  target_compile_definitions(vexo_${name} PUBLIC
    VEXO_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  set_property(GLOBAL APPEND PROPERTY VEXO_LIBS vexo_${name})
endfunction()

include(GoogleTest)

# vexo_add_test(<name> [DEPS <targets>...])
# Builds every .cpp under tests/<name>/ into one GoogleTest executable; each of its cases is a
# ctest test of its own, named "<name>.<Suite>.<Case>", so `ctest -j` runs them in parallel and
# `ctest -R <name>` still picks the whole program. The cases are listed when ctest runs, so a
# build never runs a test binary.
function(vexo_add_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} vexo_testsupport GTest::gtest)
  target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  gtest_discover_tests(test_${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
