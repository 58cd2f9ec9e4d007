# Writes the GResource description of every file of the built page and
# compiles it into C source. Run at build time: the file names carry hashes.
file(GLOB_RECURSE FILES RELATIVE ${DIST} ${DIST}/*)
list(SORT FILES)
set(XML "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"/org/orvanta/pagina\">\n")
foreach(F IN LISTS FILES)
  string(APPEND XML "    <file compressed=\"true\">${F}</file>\n")
endforeach()
string(APPEND XML "  </gresource>\n</gresources>\n")
get_filename_component(CARTELLA ${USCITA} DIRECTORY)
file(WRITE ${CARTELLA}/risorse_pagina.gresource.xml "${XML}")
execute_process(
  COMMAND ${COMPILATORE} --target=${USCITA} --generate-source --sourcedir=${DIST}
          --c-name=orvanta_pagina ${CARTELLA}/risorse_pagina.gresource.xml
  RESULT_VARIABLE ESITO)
if(NOT ESITO EQUAL 0)
  message(FATAL_ERROR "glib-compile-resources failed")
endif()
