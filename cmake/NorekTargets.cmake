# Shared compile settings for every target of the project.
#
# norek_defaults(<target>) turns on the warning set (kept clean; with
# NOREK_WERROR, as scripts/test.sh builds, warnings are errors) and, in a
# sanitizer build, AddressSanitizer and UndefinedBehaviorSanitizer.

if(NOREK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(norek_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(NOREK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# norek_layer(<name> [SHARED] DEPS <libs...>) declares the library of one
# layer, static unless SHARED, from every .cpp file in the calling folder,
# with the folder on its include path.
function(norek_layer name)
  cmake_parse_arguments(ARG "SHARED" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_SHARED)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  norek_defaults(${name})
endfunction()

# norek_tests(<name> [WINDOWS] DEPS <libs...>) builds one GoogleTest program
# from every .cpp file in the tests/ folder beside the caller and registers
# its tests. WINDOWS marks a program that drives real windows: it links the
# window test helpers (each test process starts wxWidgets on a display server
# of its own), and its tests take turns with one another, so that nothing
# they share (the per-user files of the toolkit, the working folders) is
# used by two of them at once.
function(norek_tests name)
  cmake_parse_arguments(ARG "WINDOWS" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  # Test support shared by every test program (the scripted prompter).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/foundation/testing)
  norek_defaults(${name})
  set(properties)
  if(ARG_WINDOWS)
    target_link_libraries(${name} PRIVATE norek_window_testing)
    set(properties PROPERTIES RESOURCE_LOCK ${name} LABELS window)
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       DISCOVERY_TIMEOUT 60 ${properties})
endfunction()
