# One language's .mo from its .po, listing as warnings the words it lacks.
#   cmake -DMSGFMT=msgfmt -DMSGCMP=msgcmp -DPO=de.po -DPOT=loorush.pot -DMO=de.mo -P MakeCatalogue.cmake
execute_process(COMMAND ${MSGCMP} ${PO} ${POT} RESULT_VARIABLE lacking ERROR_VARIABLE missing)
if(lacking)
  string(REPLACE "\n" "\n  " missing "${missing}")
  message(WARNING "${PO} lacks words; they show in English:\n  ${missing}")
endif()
execute_process(COMMAND ${MSGFMT} --check --endianness=little -o ${MO} ${PO} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msgfmt refused ${PO}")
endif()
