# The parts of the DOS runtime that are portable, tested on the build host with the other unit
# tests (included from the top-level CMakeLists.txt when BUILD_TESTING is on and the build is
# not for DOS).
add_executable(free_list_heap_test ${CMAKE_CURRENT_LIST_DIR}/free_list_heap.cc
  ${CMAKE_CURRENT_LIST_DIR}/free_list_heap_test.cc)
target_include_directories(free_list_heap_test PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(free_list_heap_test PRIVATE project_options GTest::gtest_main)
gtest_discover_tests(free_list_heap_test)
