# The back end's areas: each folder a library of its own, linked to the
# areas it may use and to nothing else.
#
# Every source includes headers by their path from the repository root
# ("db/piano/wbs.hpp"). An area's headers are reachable only through a
# folder of the build tree that holds a link named after the area's folder,
# and only an area that links to it gets that folder on its include path:
# an include of an area not linked fails the build ("No such file"). The
# root itself is on the include path only of the programs, tests,
# benchmarks and fuzz targets, which see everything. A quoted include is
# also looked up beside its own file, so one that climbs out ("../") would
# pass: the test inclusioni_dalla_radice (tests/smoke/inclusioni.sh) fails
# on any.
#
# Each area compiles as one batch, or in even batches of at most 20
# sources: every batch parses the JSON and standard headers and optimises
# their templates anew, so the areas together compile in no more batches
# than the whole back end did in batches of 8.
#
#   orvanta_area(<target> <folder> [USA <targets>...] [LIBRERIE <libraries>...])
function(orvanta_area bersaglio cartella)
  cmake_parse_arguments(AREA "" "" "USA;LIBRERIE" ${ARGN})
  file(GLOB_RECURSE sorgenti CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${cartella}/*.cpp)
  add_library(${bersaglio} STATIC ${sorgenti})
  list(LENGTH sorgenti quanti)
  math(EXPR lotti "(${quanti} + 19) / 20")
  if(lotti GREATER 1)
    math(EXPR per_lotto "(${quanti} + ${lotti} - 1) / ${lotti}")
    set_target_properties(${bersaglio} PROPERTIES UNITY_BUILD_BATCH_SIZE ${per_lotto})
  else()
    set_target_properties(${bersaglio} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
  endif()
  set(radice ${CMAKE_BINARY_DIR}/intestazioni/${bersaglio})
  set(collegamento ${radice}/${cartella})
  get_filename_component(contenitore ${collegamento} DIRECTORY)
  file(MAKE_DIRECTORY ${contenitore})
  if(NOT IS_SYMLINK ${collegamento})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${cartella} ${collegamento} SYMBOLIC)
  endif()
  target_include_directories(${bersaglio} PUBLIC ${radice})
  target_link_libraries(${bersaglio} PUBLIC ${AREA_USA} ${AREA_LIBRERIE})
endfunction()
