# quenby_module(<target> <dir> [DEPS targets...] [LIBS libraries...])
#
# A module is one source folder built into one static library; its tests are the .cpp files of
# tests/<dir>, built into test_<target> and registered with CTest. Sources are globbed so adding a
# file to a module needs no edit here.
function(quenby_module target dir)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${target}.cpp)
    file(WRITE ${stub} "// header-only module\n")
    set(sources ${stub})
  endif()
  add_library(${target} STATIC ${sources})
  quenby_library_headers(${target})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${QUENBY_UNITY_LIBRARIES} UNITY_BUILD_BATCH_SIZE 8)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS} ${M_LIBS})

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(tests)
    add_executable(test_${target} ${tests})
    # Every test shares one precompiled GoogleTest and JSON header set: most of a test file's compile
    # time is theirs.
    target_precompile_headers(test_${target} REUSE_FROM quenby_test_pch)
    # Test files share most of what they instantiate (GoogleTest, JSON, the standard library), so
    # compiling them a batch at a time generates that code once per batch instead of once per file.
    # Helpers a test file keeps to itself therefore need names of their own within its folder.
    set_target_properties(test_${target} PROPERTIES UNITY_BUILD ${QUENBY_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE 8)
    # At -O3 GCC 12 sees string concatenations inlined into test bodies as memcpy calls of
    # impossible sizes (false positives of -Wstringop-overflow and -Warray-bounds inside libstdc++).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(test_${target} PRIVATE -Wno-stringop-overflow -Wno-array-bounds)
    endif()
    target_link_libraries(test_${target} PRIVATE ${target} quenby_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(test_${target}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT_MODIFICATION
        "QUENBY_RESOURCES=set:${CMAKE_SOURCE_DIR}/resources;SDL_AUDIODRIVER=set:dummy;SDL_VIDEODRIVER=set:offscreen")
  endif()
endfunction()
