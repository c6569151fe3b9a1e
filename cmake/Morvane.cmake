# Build helpers shared by every folder.

find_program(MORVANE_CCACHE ccache)
if(MORVANE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/ccache-launcher.in
                 ${PROJECT_BINARY_DIR}/ccache-launcher @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${PROJECT_BINARY_DIR}/ccache-launcher)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
add_compile_definitions(QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING
                        QT_DEPRECATED_WARNINGS_SINCE=0x050F00)

if(MORVANE_SANITIZE)
  # Line tables only: sanitizer reports name every function and line, and the
  # objects stay a third of their size with full debug information.
  set(MORVANE_SANITIZE_DEBUG "-g1" CACHE STRING
      "Debug information of the sanitizer tree (-g for a debugger session)")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -O1 ${MORVANE_SANITIZE_DEBUG})
  add_link_options(-fsanitize=address,undefined)
endif()

if(MORVANE_FUZZ)
  # Coverage instrumentation for every library the fuzz targets link.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -g -O1)
  add_link_options(-fsanitize=address,undefined)
endif()

set(MORVANE_CORE_PCH
    <QtCore/QObject> <QtCore/QString> <QtCore/QByteArray> <QtCore/QList>
    <QtCore/QVector> <QtCore/QMap> <QtCore/QHash> <QtCore/QJsonObject>
    <QtCore/QJsonArray> <QtCore/QJsonValue> <QtCore/QVariant> <QtCore/QTimer>
    <QtCore/QDebug> <QtCore/QDateTime> <QtCore/QMutex> <memory> <functional>
    <vector> <atomic> <cstdint> <cstring>)
set(MORVANE_WIDGETS_PCH ${MORVANE_CORE_PCH}
    <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QMessageBox>
    <QtWidgets/QLabel> <QtWidgets/QPushButton> <QtWidgets/QLineEdit>
    <QtWidgets/QComboBox> <QtWidgets/QSpinBox> <QtWidgets/QLayout>)

# One precompiled header per layer, built once by its own target and reused
# by every component of the layer (and the start-up library).
function(morvane_layer_pch target layer)
  add_library(${target} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
  if(layer STREQUAL "CORE")
    target_link_libraries(${target} PRIVATE Qt5::Core Qt5::Gui Qt5::Network)
    target_precompile_headers(${target} PRIVATE ${MORVANE_CORE_PCH})
  else()
    target_link_libraries(${target} PRIVATE Qt5::Core Qt5::Gui Qt5::Network Qt5::Widgets)
    target_precompile_headers(${target} PRIVATE ${MORVANE_WIDGETS_PCH})
  endif()
  if(MORVANE_SHARED_LAYERS)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
endfunction()

# Sources of a component are compiled eight to a translation unit: each
# compile pays for loading the layer's precompiled header and for the
# project's own headers once instead of eight times. Names private to a
# source file (anonymous namespaces, static functions) must therefore be
# unique within its folder.
function(morvane_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# morvane_component(<name> CORE|WIDGETS SOURCES ... [LIBS ...]
#                   [INCLUDES ...] [PRIVATE_INCLUDES ...])
# One library per subsystem folder and layer. Core components may use QtCore,
# QtGui and QtNetwork only; widget components add QtWidgets. LIBS are the
# components and outside libraries it uses; INCLUDES are further public
# include folders.
#
# Normally the component is a static library <name>. With
# MORVANE_SHARED_LAYERS (test trees) its objects go into the layer's one
# shared library (morvane_core_shared or morvane_widgets_shared): <name> is
# then an interface target carrying the component's include folders and
# linking the layer library, so that a test links two shared libraries
# instead of every static archive. <name>_usage carries the same without the
# layer library, for the objects of other components of the layer.
function(morvane_component name layer)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;INCLUDES;PRIVATE_INCLUDES" ${ARGN})
  set(_qt Qt5::Core Qt5::Gui Qt5::Network)
  if(layer STREQUAL "CORE")
    set(_pch morvane_core_pch)
    set(_layer_lib morvane_core_shared)
  else()
    list(APPEND _qt Qt5::Widgets)
    set(_pch morvane_widgets_pch)
    set(_layer_lib morvane_widgets_shared)
  endif()
  if(NOT MORVANE_SHARED_LAYERS)
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${A_INCLUDES})
    target_include_directories(${name} PRIVATE ${A_PRIVATE_INCLUDES})
    target_link_libraries(${name} PUBLIC ${_qt} ${A_LIBS})
    target_precompile_headers(${name} REUSE_FROM ${_pch})
    morvane_unity(${name})
    return()
  endif()
  set(_usage_libs "")
  foreach(_lib ${A_LIBS})
    if(_lib MATCHES "^(core|ui)_")
      list(APPEND _usage_libs ${_lib}_usage)
    else()
      list(APPEND _usage_libs ${_lib})
    endif()
  endforeach()
  add_library(${name}_usage INTERFACE)
  target_include_directories(${name}_usage INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${A_INCLUDES})
  target_link_libraries(${name}_usage INTERFACE ${_qt} ${_usage_libs})
  add_library(${name}_objects OBJECT ${A_SOURCES})
  set_target_properties(${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name}_objects PRIVATE ${A_PRIVATE_INCLUDES})
  target_link_libraries(${name}_objects PUBLIC ${name}_usage)
  target_precompile_headers(${name}_objects REUSE_FROM ${_pch})
  morvane_unity(${name}_objects)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${name}_usage ${_layer_lib})
  set_property(GLOBAL APPEND PROPERTY MORVANE_${layer}_OBJECTS ${name}_objects)
endfunction()

# morvane_layer_library(CORE|WIDGETS)
# With MORVANE_SHARED_LAYERS: the layer's shared library made of the objects
# of every component declared so far.
function(morvane_layer_library layer)
  if(NOT MORVANE_SHARED_LAYERS)
    return()
  endif()
  get_property(_objects GLOBAL PROPERTY MORVANE_${layer}_OBJECTS)
  if(layer STREQUAL "CORE")
    set(_target morvane_core_shared)
  else()
    set(_target morvane_widgets_shared)
  endif()
  add_library(${_target} SHARED)
  set_target_properties(${_target} PROPERTIES OUTPUT_NAME ${_target}
      LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
  target_link_libraries(${_target} PRIVATE ${_objects})
  if(layer STREQUAL "WIDGETS")
    target_link_libraries(${_target} PUBLIC morvane_core_shared)
  endif()
  get_property(_links GLOBAL PROPERTY MORVANE_${layer}_CONSUMER_LINKS)
  target_link_libraries(${_target} INTERFACE ${_links})
endfunction()

# morvane_consumer_link(<component> <libraries>...)
# Libraries every executable using <component> links after it, chosen per
# executable (generator expressions are evaluated for the executable).
function(morvane_consumer_link name)
  if(MORVANE_SHARED_LAYERS)
    if(name MATCHES "^core_")
      set_property(GLOBAL APPEND PROPERTY MORVANE_CORE_CONSUMER_LINKS ${ARGN})
    else()
      set_property(GLOBAL APPEND PROPERTY MORVANE_WIDGETS_CONSUMER_LINKS ${ARGN})
    endif()
  else()
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

set(MORVANE_TEST_DEFINITIONS
    MORVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# morvane_use_hidapi_double(<target>)
# The executable's panel link talks to simulated panels (the hidapi test
# double) instead of libhidapi-hidraw.
function(morvane_use_hidapi_double target)
  set_target_properties(${target} PROPERTIES MORVANE_HIDAPI_DOUBLE ON)
endfunction()

# morvane_add_test(<name> SOURCES ... LIBS ...)
# A Qt Test executable run by CTest on the offscreen platform.
function(morvane_add_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  morvane_use_hidapi_double(${name})
  # The same Qt modules and definitions as morvane_test_pch, so that the
  # precompiled header can be shared by every test.
  target_link_libraries(${name} PRIVATE ${A_LIBS} Qt5::Test Qt5::Widgets Qt5::Network)
  target_compile_definitions(${name} PRIVATE ${MORVANE_TEST_DEFINITIONS})
  target_precompile_headers(${name} REUSE_FROM morvane_test_pch)
  # A test's moc output is nearly always included by its own source, leaving
  # the generated moc file empty: it is not worth loading the header for.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# morvane_add_fuzzer(<name> SOURCES ... LIBS ... CORPUS <dir>)
# Always builds <name>_replay, which runs every file of the seed corpus
# through the target under CTest. With MORVANE_FUZZ (clang) it also builds
# <name> linked with libFuzzer.
function(morvane_add_fuzzer name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name}_replay ${A_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/standalone_main.cpp)
  morvane_use_hidapi_double(${name}_replay)
  target_link_libraries(${name}_replay PRIVATE ${A_LIBS})
  add_test(NAME ${name}_corpus COMMAND ${name}_replay ${A_CORPUS})
  set_tests_properties(${name}_corpus PROPERTIES TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(MORVANE_FUZZ)
    add_executable(${name} ${A_SOURCES})
    morvane_use_hidapi_double(${name})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
  endif()
endfunction()

# morvane_aggregate(<target> <prefix> <part>...)
# A subsystem folder made of parts: adds each part's subfolder that holds a
# CMakeLists.txt (defining <prefix><part>) and links them all into the
# interface target <target>.
macro(morvane_aggregate target prefix)
  set(_agg_targets "")
  foreach(_agg_part ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_agg_part}/CMakeLists.txt)
      add_subdirectory(${_agg_part})
      list(APPEND _agg_targets ${prefix}${_agg_part})
    endif()
  endforeach()
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${_agg_targets})
endmacro()
