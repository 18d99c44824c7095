# Adds every .cpp under the calling folder to TARGET, except the files named in EXCLUDE.
# Folders own their files; a new file needs no edit of any CMake list.
function(kolvi_add_folder_sources target)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  target_sources(${target} PRIVATE ${sources})
endfunction()

# One test program per folder of tests/, run through CTest.
function(kolvi_add_test_folder name)
  # Every test program links the whole program library and the shared test support.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(kolvi_test_${name} ${sources})
  target_link_libraries(kolvi_test_${name} PRIVATE kolvi_whole kolvi_test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(kolvi_test_${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KOLVI_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
