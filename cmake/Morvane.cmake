# Build helpers shared by every folder.

find_program(MORVANE_CCACHE ccache)
if(MORVANE_CCACHE)
  # pch_defines/time_macros let ccache cache translation units that use the
  # precompiled Qt headers.
  set(_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${MORVANE_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
add_compile_definitions(QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING
                        QT_DEPRECATED_WARNINGS_SINCE=0x050F00)

if(MORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -O1 -g)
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

# morvane_component(<name> CORE|WIDGETS SOURCES ... [LIBS ...])
# One static library per subsystem folder and layer. Core components may use
# QtCore, QtGui and QtNetwork only; widget components add QtWidgets.
function(morvane_component name layer)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(layer STREQUAL "CORE")
    target_link_libraries(${name} PUBLIC Qt5::Core Qt5::Gui Qt5::Network ${A_LIBS})
    target_precompile_headers(${name} PRIVATE ${MORVANE_CORE_PCH})
  else()
    target_link_libraries(${name} PUBLIC Qt5::Core Qt5::Gui Qt5::Network Qt5::Widgets ${A_LIBS})
    target_precompile_headers(${name} PRIVATE ${MORVANE_WIDGETS_PCH})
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
