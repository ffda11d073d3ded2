# Writes OUTPUT, the desktop entry or AppStream metainfo TEMPLATE with every translation of
# its texts from PO_DIR/*.po, by gettext's own msgfmt (--desktop, or --xml with the ITS rules
# the metainfo's root names). msgfmt reads the languages from a LINGUAS file, which is made
# here from the .po files there are, so that a new language needs its .po file only.
# Run with cmake -P at build time:
#   -DKIND=desktop|xml -DTEMPLATE=... -DPO_DIR=... -DWORK_DIR=... -DOUTPUT=... [-DMSGFMT=...]
if(NOT MSGFMT)
  set(MSGFMT msgfmt)
endif()
file(GLOB po_files "${PO_DIR}/*.po")
list(SORT po_files)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(linguas "")
foreach(po IN LISTS po_files)
  get_filename_component(language "${po}" NAME_WE)
  file(COPY "${po}" DESTINATION "${WORK_DIR}")
  string(APPEND linguas "${language}\n")
endforeach()
file(WRITE "${WORK_DIR}/LINGUAS" "${linguas}")
execute_process(
  COMMAND "${MSGFMT}" --${KIND} "--template=${TEMPLATE}" -d "${WORK_DIR}" -o "${OUTPUT}.new"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "msgfmt --${KIND} failed on ${TEMPLATE} (${status})")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
