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

# norek_use_wx(<target>) builds <target> on wxWidgets: its include folders
# (as system headers, whose warnings are not ours), definitions, compile
# flags and libraries, for the target and those that link it.
function(norek_use_wx target)
  target_include_directories(${target} SYSTEM PUBLIC ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${target} PUBLIC ${wxWidgets_DEFINITIONS})
  target_compile_options(${target} PUBLIC ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${target} PUBLIC ${wxWidgets_LIBRARIES})
endfunction()

# norek_layer(<name> [SHARED | OBJECT] [WX] [EXPORT <macro> <header>]
#             [EXCLUDE <files...> | SOURCES <files...>] DEPS <libs...>)
# declares the library of one layer, static unless SHARED or OBJECT, from
# every .cpp file in the calling folder but the EXCLUDE ones (or from the
# SOURCES alone), with the folder on its include path. WX builds it on
# wxWidgets. An OBJECT library adds its objects to every target that links
# it, so that what no caller names (an entry point) is linked too.
#
# A SHARED library shows only what it marks with its export macro: it is
# compiled with hidden visibility, and <header> (generated into the build
# folder, which is on the include path of the library and its users)
# defines <macro> to export a name while the library is built and to import
# it elsewhere.
function(norek_layer name)
  cmake_parse_arguments(ARG "SHARED;OBJECT;WX" "" "DEPS;EXPORT;EXCLUDE;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(excluded IN LISTS ARG_EXCLUDE)
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
  endif()
  if(ARG_SHARED)
    if(NOT ARG_EXPORT)
      message(FATAL_ERROR "norek_layer(${name} SHARED) needs EXPORT <macro> <header>")
    endif()
    add_library(${name} SHARED ${sources})
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
  elseif(ARG_OBJECT)
    add_library(${name} OBJECT ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  if(ARG_EXPORT)
    list(GET ARG_EXPORT 0 macro)
    list(GET ARG_EXPORT 1 header)
    include(GenerateExportHeader)
    generate_export_header(${name} EXPORT_MACRO_NAME ${macro}
                           EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/${header})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_WX)
    norek_use_wx(${name})
  endif()
  norek_defaults(${name})
endfunction()

# norek_program(<name> SOURCES <files...> DEPS <libs...>) declares a
# program of the project.
function(norek_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  norek_defaults(${name})
endfunction()

# norek_bench(<name> <libs...>) declares the Google Benchmark program
# <name> from <name>.cpp in the calling folder, built on the layers it
# measures.
function(norek_bench name)
  norek_program(${name} SOURCES ${name}.cpp DEPS ${ARGN} benchmark::benchmark)
endfunction()

# norek_fuzz_target(<name> SOURCES <files...> DEPS <libs...>) declares a
# libFuzzer program: libFuzzer brings its main(), the DEPS the entry points.
function(norek_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  norek_program(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# norek_tests(<name> [WINDOWS] [OWN_MAIN] DEPS <libs...>) builds one
# GoogleTest program from every .cpp file in the tests/ folder beside the
# caller and registers its tests. WINDOWS marks a program that drives real
# windows: it links the window test helpers (each test process starts
# wxWidgets on a display server of its own), and its tests take turns with
# one another, so that nothing they share (the per-user files of the
# toolkit, the working folders) is used by two of them at once. OWN_MAIN: the
# program brings its own main() instead of GoogleTest's.
function(norek_tests name)
  cmake_parse_arguments(ARG "WINDOWS;OWN_MAIN" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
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
