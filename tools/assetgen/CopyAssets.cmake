# Copies the tables, the settings and the font into the build's asset folder.
# Run as: cmake -DSRC=<source dir> -DDST=<asset dir> -DFONT=<font file> -P CopyAssets.cmake
file(MAKE_DIRECTORY "${DST}/Tables" "${DST}/Fonts")
file(GLOB tables "${SRC}/assets/tables/*.csv")
foreach(t ${tables})
  file(COPY "${t}" DESTINATION "${DST}/Tables")
endforeach()
file(COPY "${SRC}/assets/settings.ini" DESTINATION "${DST}")
if(EXISTS "${FONT}")
  configure_file("${FONT}" "${DST}/Fonts/GameFont.ttc" COPYONLY)
else()
  message(WARNING "font ${FONT} not found: texts will not be drawn (run scripts/setup.sh)")
endif()
