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

# No moc, uic or rcc for a target without Qt classes, forms or resources of
# its own.
function(morvane_no_autogen target)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# A target reusing the precompiled header of <pch> gets that header among its
# sources; moc would parse it (and every Qt header it pulls in) once per
# target and find nothing.
function(morvane_pch_without_moc target pch)
  get_target_property(_dir ${pch} BINARY_DIR)
  set_source_files_properties(${_dir}/CMakeFiles/${pch}.dir/cmake_pch.hxx
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOMOC ON)
endfunction()

# One precompiled header per layer, built once by its own target and reused
# by every component of the layer (and the start-up library).
function(morvane_layer_pch target layer)
  add_library(${target} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
  morvane_no_autogen(${target})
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
# The component's generated moc code joins the last of them instead of being
# compiled on its own.
function(morvane_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  set(_mocs ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp)
  set(_unity_mocs ${CMAKE_CURRENT_BINARY_DIR}/${target}_mocs.cpp)
  file(CONFIGURE OUTPUT ${_unity_mocs} CONTENT "#include \"${_mocs}\"\n")
  set_source_files_properties(${_mocs} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${_unity_mocs})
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
    morvane_pch_without_moc(${name} ${_pch})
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
  morvane_pch_without_moc(${name}_objects ${_pch})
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
  morvane_no_autogen(${_target})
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

# morvane_add_test(<name> SOURCES ... LIBS ... [TIMEOUT <seconds>] [ALONE]
#                  [ARGS <Qt Test arguments>...] [ENVIRONMENT <VAR=value>...])
# A Qt Test class run by CTest on the offscreen platform, in a process of its
# own. ARGS are passed to the class (test functions to run, for instance) and
# ENVIRONMENT adds variables to the run's environment (QT_SCALE_FACTOR=2 for a
# scaled display); one class may be declared under several names this way.
# The first source holds the class and ends with MORVANE_TEST_MAIN or
# MORVANE_TEST_GUILESS_MAIN (tests/support/testmain.h), or with Qt's
# QTEST_MAIN, QTEST_GUILESS_MAIN or QTEST_APPLESS_MAIN, which the tests'
# precompiled header (carrying testmain.h) turns into the same registration.
#
# The tests of one first-level folder of tests/ (tests/link, tests/app, ...)
# are built into one executable, tests_<folder>, that links the LIBS of all of
# them (morvane_make_test_groups, called once every test is declared). The
# test sources of one folder (tests/link/records, tests/app/login, ...) are
# compiled together as one translation unit, so names private to a test
# source (anonymous namespaces, static functions) must be unique within its
# folder, and names outside them within the first-level folder. A source whose
# headers cannot share a translation unit with its neighbours' is compiled
# ALONE. CTest runs the executable with the test's source file as its first
# argument, which picks the class. <name> stays a target: building it builds
# the executable.
function(morvane_add_test name)
  cmake_parse_arguments(A "ALONE" "TIMEOUT" "SOURCES;LIBS;ARGS;ENVIRONMENT" ${ARGN})
  get_property(_made GLOBAL PROPERTY MORVANE_TEST_GROUPS_MADE)
  if(_made)
    message(FATAL_ERROR "morvane_add_test(${name}): the test executables are already made; "
                        "declare tests in a folder of tests/")
  endif()
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" _group "${_folder}")
  if(_group STREQUAL "" OR _group MATCHES "^\\.\\.")
    message(FATAL_ERROR "morvane_add_test(${name}): tests live in a folder of tests/")
  endif()
  set(_sources "")
  foreach(_source ${A_SOURCES})
    get_filename_component(_source ${_source} ABSOLUTE)
    list(APPEND _sources ${_source})
  endforeach()
  list(GET _sources 0 _main)
  file(RELATIVE_PATH _selector ${PROJECT_SOURCE_DIR}/tests ${_main})
  set_property(GLOBAL APPEND PROPERTY MORVANE_TEST_GROUPS ${_group})
  set_property(GLOBAL APPEND PROPERTY MORVANE_TEST_GROUP_${_group}_SOURCES ${_sources})
  set_property(GLOBAL APPEND PROPERTY MORVANE_TEST_GROUP_${_group}_LIBS ${A_LIBS})
  if(NOT A_ALONE)
    set_property(GLOBAL APPEND PROPERTY MORVANE_TEST_UNITY_SOURCES ${_sources})
  endif()

  add_custom_target(${name})
  add_dependencies(${name} tests_${_group})
  add_test(NAME ${name} COMMAND $<TARGET_FILE:tests_${_group}> ${_selector} ${A_ARGS})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set(_environment QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=*.debug=false
      ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
      ${A_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT} ENVIRONMENT "${_environment}")
endfunction()

# morvane_make_test_groups()
# Makes the executable of every folder of tests declared with
# morvane_add_test (called once, after every folder of tests/ is added).
function(morvane_make_test_groups)
  get_property(_groups GLOBAL PROPERTY MORVANE_TEST_GROUPS)
  list(REMOVE_DUPLICATES _groups)
  # One translation unit per folder of test sources.
  get_property(_unity GLOBAL PROPERTY MORVANE_TEST_UNITY_SOURCES)
  foreach(_source ${_unity})
    get_filename_component(_folder ${_source} DIRECTORY)
    file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR}/tests ${_folder})
    string(REPLACE "/" "_" _folder "${_folder}")
    set_source_files_properties(${_source} PROPERTIES UNITY_GROUP ${_folder})
  endforeach()
  foreach(_group ${_groups})
    get_property(_sources GLOBAL PROPERTY MORVANE_TEST_GROUP_${_group}_SOURCES)
    get_property(_libs GLOBAL PROPERTY MORVANE_TEST_GROUP_${_group}_LIBS)
    list(REMOVE_DUPLICATES _sources)
    list(REMOVE_DUPLICATES _libs)
    set(_target tests_${_group})
    add_executable(${_target} ${_sources})
    set_target_properties(${_target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/${_group}
        UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    morvane_use_hidapi_double(${_target})
    # The same Qt modules and definitions as morvane_test_pch, so that the
    # precompiled header can be shared by every test.
    target_link_libraries(${_target} PRIVATE ${_libs} morvane_test_main Qt5::Test Qt5::Widgets Qt5::Network)
    target_compile_definitions(${_target} PRIVATE ${MORVANE_TEST_DEFINITIONS})
    # GCC takes the classes of sources included into a unity source for
    # classes of a header, whose fields should not use an anonymous namespace.
    target_compile_options(${_target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    target_precompile_headers(${_target} REUSE_FROM morvane_test_pch)
    morvane_pch_without_moc(${_target} morvane_test_pch)
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
      # The precompiled header otherwise brings testmain.h to every source.
      target_compile_options(${_target} PRIVATE
          "SHELL:-include ${PROJECT_SOURCE_DIR}/tests/support/testmain.h")
    endif()
    # The generated moc file stays empty (test sources include their own).
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${_target}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endforeach()
  set_property(GLOBAL PROPERTY MORVANE_TEST_GROUPS_MADE ON)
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
