# Runs lupdate over the sources into a copy of translations/morvane_ru.ts and
# fails when a text lacks its translation or the file holds entries the
# sources no longer have. Variables: LUPDATE, SOURCE_DIR, WORK_DIR.
set(_ts ${SOURCE_DIR}/translations/morvane_ru.ts)
set(_copy ${WORK_DIR}/morvane_ru.check.ts)
file(COPY_FILE ${_ts} ${_copy})
execute_process(
    COMMAND ${LUPDATE} -silent -no-obsolete -locations none -source-language en -target-language ru_RU
            ${SOURCE_DIR}/src -ts ${_copy}
    RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${_rc})")
endif()

file(READ ${_ts} _committed)
file(READ ${_copy} _updated)

# Every message of the updated copy, as one line per message.
string(REGEX REPLACE "\n *" " " _flat "${_updated}")
# A semicolon would split the CMake lists below (entities end in one).
string(REPLACE ";" "," _flat "${_flat}")
string(REGEX MATCHALL "<message[^>]*> <source>[^<]*</source>( <oldsource>[^<]*</oldsource>)?( <comment>[^<]*</comment>)? <translation type=\"unfinished\">" _unfinished "${_flat}")
string(REGEX MATCHALL "<translation></translation>" _empty "${_flat}")

string(REGEX MATCHALL "<message[ >]" _committedMessages "${_committed}")
string(REGEX MATCHALL "<message[ >]" _updatedMessages "${_updated}")
list(LENGTH _committedMessages _committedCount)
list(LENGTH _updatedMessages _updatedCount)
list(LENGTH _unfinished _unfinishedCount)
list(LENGTH _empty _emptyCount)

set(_faults "")
if(_unfinishedCount GREATER 0)
  foreach(_m ${_unfinished})
    string(REGEX REPLACE ".*<source>([^<]*)</source>.*" "\\1" _text "${_m}")
    string(APPEND _faults "  untranslated: ${_text}\n")
  endforeach()
endif()
if(_emptyCount GREATER 0)
  string(APPEND _faults "  ${_emptyCount} empty translation(s)\n")
endif()
if(NOT _committedCount EQUAL _updatedCount)
  string(APPEND _faults "  translations/morvane_ru.ts holds ${_committedCount} messages, the sources ${_updatedCount}: run scripts/translations\n")
endif()
if(_faults)
  message(FATAL_ERROR "The Russian translation is incomplete:\n${_faults}")
endif()
message(STATUS "Russian translation complete: ${_updatedCount} messages")
