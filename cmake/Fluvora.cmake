# The project's CMake functions: warnings, libraries, and adding child folders.
# Every project target gets the same warning set; third-party headers come in as system includes.
function(fluvora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
    # GCC 12 at -O3 reports overlapping copies inside std::string's own assignment of literals
    # (a known false positive of its -Wrestrict, fixed in GCC 13); it would make the Release build noisy.
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
  endif()
  if(DEFINED ENV{CI} OR FLUVORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# fluvora_library(name [QT] SOURCES ... DEPS ...)
function(fluvora_library name)
  cmake_parse_arguments(A "QT" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  fluvora_warnings(${name})
endfunction()

# Adds every child folder of the current source folder that has a CMakeLists.txt, in name order, so that
# a new folder of tests, benchmarks, fuzz targets or tools needs no edit here.
macro(fluvora_add_child_folders)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(NOT _child STREQUAL "support" AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
