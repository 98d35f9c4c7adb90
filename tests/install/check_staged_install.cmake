# Installs the build into a package's stage, DESTDIR=<stage> with prefix
# /usr: the stage holds the editor's files and nothing else (no type
# database nor menu cache, which belong to the system's), its manifest
# names them as on the installed system, and the menu entry starts the
# program from there.
#   cmake -DBUILD=<build folder> -DSOURCE=<source tree> -DSCRATCH=<folder> -P check_staged_install.cmake
include(${CMAKE_CURRENT_LIST_DIR}/install_checks.cmake)
file(REMOVE_RECURSE ${SCRATCH})

set(stage ${SCRATCH}/stage)
install_into(/usr output DESTDIR=${stage})
set(ours
  /usr/bin/vq700z-editor
  /usr/share/applications/vq700z-editor.desktop
  /usr/share/icons/hicolor/128x128/apps/vq700z-editor.png
  /usr/share/icons/hicolor/256x256/apps/vq700z-editor.png
  /usr/share/icons/hicolor/48x48/apps/vq700z-editor.png
  /usr/share/mime/packages/vq700z-editor.xml
  /usr/share/vq700z-editor/install_manifest.txt)
list(TRANSFORM ours PREPEND ${stage} OUTPUT_VARIABLE staged)
files_under(${stage} files)
expect_same("the stage" "${staged}" "${files}")
manifest_of(${stage}/usr listed)
expect_same("the stage's manifest" "${ours}" "${listed}")
file(STRINGS ${stage}/usr/share/applications/vq700z-editor.desktop exec REGEX "^Exec=")
expect_same("the staged menu entry" "Exec=/usr/bin/vq700z-editor %F" "${exec}")
message(STATUS "staged in ${stage}")
