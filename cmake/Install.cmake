# cmake --install puts the editor where a desktop finds it: the program, its
# menu entry, its icon in the sizes menus and file managers ask for, and the
# type of its library files, so that opening such a file starts the editor.
# Every file it puts there is listed in the prefix's own manifest, which
# scripts/uninstall.sh reads (see cmake/DesktopFiles.cmake). With DESTDIR
# set, as when a package is made, the desktop's caches are left alone.
#
# These are the project's only install rules, and the manifest is written
# by the last of them: a rule added after it would go unlisted.
include(GNUInstallDirs)

install(CODE "
  set(vq_bindir [==[${CMAKE_INSTALL_BINDIR}]==])
  set(vq_datadir [==[${CMAKE_INSTALL_DATADIR}]==])
  set(vq_entry_template [==[${PROJECT_SOURCE_DIR}/resources/desktop/vq700z-editor.desktop.in]==])
  set(vq_generated_dir [==[${CMAKE_BINARY_DIR}/installed_files]==])
  include([==[${CMAKE_CURRENT_LIST_DIR}/DesktopFiles.cmake]==])
")
install(CODE [[
  get_filename_component(vq_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
  vq_installed_folder("${vq_prefix}" "${vq_bindir}" vq_bin)
  vq_installed_folder("${vq_prefix}" "${vq_datadir}" vq_data)
  vq_manifest_path("${vq_data}" vq_manifest)
  # What an earlier install into this prefix put there stays listed, and so
  # do the folders it made; a package's stage makes none of the system's.
  vq_read_manifest("$ENV{DESTDIR}${vq_manifest}" vq_listed_before)
  if("$ENV{DESTDIR}" STREQUAL "")
    set(vq_folders "${vq_bin}" "${vq_data}/applications" "${vq_data}/mime/packages" "${vq_data}/vq700z-editor")
    foreach(size 48 128 256)
      list(APPEND vq_folders "${vq_data}/icons/hicolor/${size}x${size}/apps")
    endforeach()
    vq_missing_folders(vq_made_folders ${vq_folders})
  endif()
  # Files written here for this install only, and removed after it: one
  # prefix's never stand in for another's.
  string(MD5 vq_install_key "$ENV{DESTDIR}|${vq_prefix}")
  set(vq_generated "${vq_generated_dir}/${vq_install_key}")
]])

install(TARGETS vq700z-editor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The menu entry names the program by its full path, which is known only
# once the prefix is: a desktop session need not have the prefix's bin on PATH.
install(CODE [[
  vq_exec_line("${vq_bin}/vq700z-editor" VQ_EDITOR_EXEC)
  configure_file("${vq_entry_template}" "${vq_generated}/vq700z-editor.desktop" @ONLY)
  file(INSTALL DESTINATION "${vq_data}/applications" TYPE FILE FILES "${vq_generated}/vq700z-editor.desktop")
]])
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/vq700z-editor.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

set(installed_icons)
foreach(size 48 128 256)
  set(icon ${VQ_GENERATED_DIR}/icon/hicolor/${size}/vq700z-editor.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VQ_GENERATED_DIR}/icon/hicolor/${size}
    COMMAND icon_generator ${size} ${icon}
    DEPENDS icon_generator
    COMMENT "Drawing the ${size} pixel desktop icon"
    VERBATIM)
  list(APPEND installed_icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(vq_desktop_icons ALL DEPENDS ${installed_icons})

# The prefix's manifest, itself among what it lists; then the desktop's
# caches learn of the new entry and type.
install(CODE [[
  # CMake lists the files as on the installed system, without DESTDIR.
  set(vq_listed "${vq_manifest}" ${CMAKE_INSTALL_MANIFEST_FILES})
  foreach(vq_line IN LISTS vq_listed_before)
    string(REGEX REPLACE "/$" "" vq_path "${vq_line}")
    if(EXISTS "$ENV{DESTDIR}${vq_path}")
      list(APPEND vq_listed "${vq_line}")
    endif()
  endforeach()
  list(APPEND vq_listed ${vq_made_folders})
  list(REMOVE_DUPLICATES vq_listed)
  list(SORT vq_listed)
  list(JOIN vq_listed "\n" vq_text)
  file(WRITE "${vq_generated}/install_manifest.txt" "${vq_text}\n")
  get_filename_component(vq_manifest_folder "${vq_manifest}" DIRECTORY)
  file(INSTALL DESTINATION "${vq_manifest_folder}" TYPE FILE FILES "${vq_generated}/install_manifest.txt")
  file(REMOVE_RECURSE "${vq_generated}")

  if("$ENV{DESTDIR}" STREQUAL "")
    vq_refresh_desktop_caches("${vq_data}")
  else()
    message(STATUS "DESTDIR is set: the desktop's caches are left to the system that installs the files")
  endif()
]])
