# The layer rules of the program, checked when the build is configured
# (morvane_check_layers) and, for the includes, by CTest as well
# (cmake/CheckCoreIncludes.cmake):
#
# - A core library links no widgets library: neither Qt5::Widgets nor a ui_*
#   library nor morvane_widgets, directly or through the libraries it links.
# - No core library but the coordinator's links the coordinator: the models
#   and settings objects take what they share from the panel session below
#   them.
# - The core libraries link each other without a cycle, and name what they
#   link plainly (no $<TARGET_NAME_IF_EXISTS:...> to hide a link that would
#   close one).
# - No source of the core includes a QtWidgets header.

set(MORVANE_LAYERS_DIR ${CMAKE_CURRENT_LIST_DIR})

# The folder of the QtWidgets headers, whose names no core source includes.
if(TARGET Qt5::Widgets AND NOT MORVANE_QTWIDGETS_DIR)
  get_target_property(_dirs Qt5::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  foreach(_d ${_dirs})
    if(_d MATCHES "/QtWidgets$")
      set(MORVANE_QTWIDGETS_DIR ${_d} CACHE INTERNAL "The QtWidgets headers the core does not include")
    endif()
  endforeach()
endif()

# Every library target defined in `dir` and the folders below it.
function(_morvane_libraries_below dir out)
  set(_found "")
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t ${_targets})
    get_target_property(_type ${_t} TYPE)
    if(_type MATCHES "_LIBRARY$")
      list(APPEND _found ${_t})
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_d ${_subdirs})
    _morvane_libraries_below(${_d} _more)
    list(APPEND _found ${_more})
  endforeach()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# The target that carries a component's links. A component built into its
# layer's shared library (MORVANE_SHARED_LAYERS) is an interface target
# <name> linking the layer library and <name>_usage, which holds the
# component's own links; otherwise it is the library <name> itself.
function(_morvane_links_target name out)
  if(TARGET ${name}_usage)
    set(${out} ${name}_usage PARENT_SCOPE)
  else()
    set(${out} ${name} PARENT_SCOPE)
  endif()
endfunction()

# The items a target links, as written: its own link libraries and those it
# passes on. Directory decorations (::@...) and $<LINK_ONLY:...> wrappers are
# taken off; other generator expressions are kept as they are.
function(_morvane_link_items target out)
  set(_items "")
  get_target_property(_type ${target} TYPE)
  if(NOT _type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(_own ${target} LINK_LIBRARIES)
    if(_own)
      list(APPEND _items ${_own})
    endif()
  endif()
  get_target_property(_passed ${target} INTERFACE_LINK_LIBRARIES)
  if(_passed)
    list(APPEND _items ${_passed})
  endif()
  set(_clean "")
  foreach(_i ${_items})
    if(_i MATCHES "^::@")
      continue()
    endif()
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _i "${_i}")
    if(NOT _i STREQUAL "")
      list(APPEND _clean "${_i}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _clean)
  set(${out} ${_clean} PARENT_SCOPE)
endfunction()

# The names of every library `name` reaches through its links (not itself
# unless a cycle leads back to it), components by their own names.
function(_morvane_link_closure name out)
  set(_names "")
  set(_visited "")
  _morvane_links_target(${name} _start)
  set(_todo ${_start})
  while(_todo)
    list(POP_FRONT _todo _t)
    _morvane_link_items(${_t} _items)
    foreach(_i ${_items})
      string(REGEX REPLACE "_(usage|objects)$" "" _n "${_i}")
      if(NOT _n IN_LIST _names)
        list(APPEND _names ${_n})
      endif()
      if(TARGET ${_i})
        _morvane_links_target(${_n} _next)
        if(NOT _next IN_LIST _visited)
          list(APPEND _visited ${_next})
          list(APPEND _todo ${_next})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${_names} PARENT_SCOPE)
endfunction()

# morvane_check_layers(CORE_DIR <dir> COORDINATOR <target>
#                      [WIDGETS_PATTERN <regex>] [SOURCES_DIR <dir> QTWIDGETS_DIR <dir>])
# Stops the configuration with every broken rule listed.
function(morvane_check_layers)
  cmake_parse_arguments(A "" "CORE_DIR;COORDINATOR;WIDGETS_PATTERN;SOURCES_DIR;QTWIDGETS_DIR" "" ${ARGN})
  if(NOT A_WIDGETS_PATTERN)
    set(A_WIDGETS_PATTERN "^(Qt5::Widgets|ui_.*|morvane_widgets.*)$")
  endif()
  # Every component defined below the calling folder whose sources live in
  # CORE_DIR: its libraries, not the interface targets that only gather
  # components (an aggregate of a folder's parts).
  _morvane_libraries_below(${CMAKE_CURRENT_SOURCE_DIR} _all)
  set(_core "")
  foreach(_t ${_all})
    get_target_property(_dir ${_t} SOURCE_DIR)
    get_target_property(_type ${_t} TYPE)
    string(FIND "${_dir}/" "${A_CORE_DIR}/" _at)
    if(NOT _at EQUAL 0 OR _t MATCHES "_(usage|objects)$"
       OR (_type STREQUAL "INTERFACE_LIBRARY" AND NOT TARGET ${_t}_usage))
      continue()
    endif()
    list(APPEND _core ${_t})
  endforeach()
  set(_faults "")

  foreach(_lib ${_core})
    _morvane_links_target(${_lib} _linksOf)
    _morvane_link_items(${_linksOf} _hidden)
    list(FILTER _hidden INCLUDE REGEX "TARGET_NAME_IF_EXISTS")
    list(TRANSFORM _hidden PREPEND "${_lib} links through a generator expression: ")
    _morvane_link_closure(${_lib} _reached)
    set(_widgets ${_reached})
    list(FILTER _widgets INCLUDE REGEX "${A_WIDGETS_PATTERN}")
    list(TRANSFORM _widgets PREPEND "core library ${_lib} links the widgets library ")
    list(APPEND _faults ${_hidden} ${_widgets})
    if(NOT _lib STREQUAL A_COORDINATOR AND A_COORDINATOR IN_LIST _reached)
      list(APPEND _faults "${_lib} links the coordinator (${A_COORDINATOR}), which only the widgets layer and the start-up may link")
    endif()
    if(_lib IN_LIST _reached)
      # Name the cycle by the core libraries it passes through.
      set(_cycle "")
      foreach(_r ${_reached})
        if(_r IN_LIST _core)
          _morvane_link_closure(${_r} _back)
          if(_lib IN_LIST _back)
            list(APPEND _cycle ${_r})
          endif()
        endif()
      endforeach()
      list(JOIN _cycle ", " _cycleText)
      list(APPEND _faults "core library ${_lib} is part of a link cycle with ${_cycleText}")
    endif()
  endforeach()

  if(A_SOURCES_DIR)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCES_DIR=${A_SOURCES_DIR} -DQTWIDGETS_DIR=${A_QTWIDGETS_DIR}
                            -P ${MORVANE_LAYERS_DIR}/CheckCoreIncludes.cmake
                    RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
    if(NOT _result EQUAL 0)
      string(REGEX REPLACE "CMake Error at [^\n]*\n" "" _output "${_output}")
      string(REGEX REPLACE "\n[ \t]*\n" "\n" _output "${_output}")
      string(STRIP "${_output}" _output)
      list(APPEND _faults "${_output}")
    endif()
  endif()

  if(_faults)
    list(JOIN _faults "\n  " _text)
    message(FATAL_ERROR "Layer rules broken:\n  ${_text}")
  endif()
endfunction()
