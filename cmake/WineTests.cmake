# Test executables are Windows programs: CTest runs each one through Wine, in a
# Wine prefix private to this build tree so no test touches the user's own
# prefix or registry.
set(TV_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix for the tests")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/wine-exec;${TV_WINEPREFIX}")

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(TV_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
add_subdirectory(${TV_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest's own sources do not pass our warning set.
foreach(t gtest gtest_main)
  target_compile_options(${t} PRIVATE -Wno-error)
endforeach()

# tv_add_test(NAME sources... LIBS libs...): one test executable per subsystem.
function(tv_add_test name)
  cmake_parse_arguments(T "REGISTRY" "" "SOURCES;LIBS" ${ARGN})
  # While a subsystem is being written its list may name files not there yet;
  # developer trees skip such a test, the test command's own build refuses it.
  foreach(src ${T_SOURCES})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src} AND NOT EXISTS ${src})
      if(TV_STRICT_SOURCES)
        message(FATAL_ERROR "${name}: missing source ${src}")
      endif()
      message(WARNING "${name} skipped: missing source ${src}")
      return()
    endif()
  endforeach()
  add_executable(${name} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp
                 $<TARGET_OBJECTS:tvres>)
  target_link_libraries(${name} PRIVATE ${T_LIBS} tvtestsupport gtest)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 900)
  # Tests that use the program's own registry key must not run side by side.
  if(T_REGISTRY)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK app_registry)
  endif()
endfunction()
