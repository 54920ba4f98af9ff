# Fails while po/loorush.pot misses a word of the code or the picture
# generators, or any language of po/LINGUAS lacks one (untranslated or fuzzy).
#   cmake -DSOURCE=dir -P CheckCatalogues.cmake
# The words of the code are listed in a folder of this run's own.
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE work OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(fresh "${work}/loorush.pot")
execute_process(COMMAND bash ${SOURCE}/po/template.sh ${fresh} RESULT_VARIABLE failed ERROR_QUIET)
if(failed)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR "po/template.sh could not list the words")
endif()
set(lacking "")
execute_process(COMMAND msgcmp --use-untranslated ${SOURCE}/po/loorush.pot ${fresh} RESULT_VARIABLE stale
                ERROR_VARIABLE why)
if(stale)
  string(APPEND lacking "po/loorush.pot is not the code's words (run make po):\n${why}\n")
endif()
file(STRINGS "${SOURCE}/po/LINGUAS" langs REGEX "^[^#]")
foreach(lang IN LISTS langs)
  execute_process(COMMAND msgcmp ${SOURCE}/po/${lang}.po ${fresh} RESULT_VARIABLE missing ERROR_VARIABLE why)
  if(missing)
    string(APPEND lacking "po/${lang}.po lacks words:\n${why}\n")
  endif()
endforeach()
file(REMOVE_RECURSE "${work}")
if(lacking)
  message(FATAL_ERROR "${lacking}")
endif()
