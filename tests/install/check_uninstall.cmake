# Installs the build into two prefixes and removes it from each in turn
# with scripts/uninstall.sh: the other prefix keeps its install, and at the
# end nothing of the editor's is left and the desktop no longer knows the
# type. One prefix is new and has a space in its path; the other is like a
# home's ~/.local, which holds another program's entry and type before
# and after.
#   cmake -DBUILD=<build folder> -DSOURCE=<source tree> -DSCRATCH=<folder> -P check_uninstall.cmake
include(${CMAKE_CURRENT_LIST_DIR}/install_checks.cmake)
file(REMOVE_RECURSE ${SCRATCH})

set(fresh "${SCRATCH}/a new prefix")
set(home ${SCRATCH}/user/.local)
file(WRITE ${home}/share/applications/other.desktop
     "[Desktop Entry]\nType=Application\nName=Other\nExec=true %F\nMimeType=application/x-other-data;\n")
file(WRITE ${home}/share/mime/packages/other.xml
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
     "  <mime-type type=\"application/x-other-data\"><glob pattern=\"*.other\"/></mime-type>\n"
     "</mime-info>\n")
file(MAKE_DIRECTORY ${home}/bin)
files_under(${home} home_before)
set(library ${SCRATCH}/first.vq700z_all)
write_library_file(${library})

install_into(${fresh} output)
install_into(${home} output)
# Installed twice, a prefix still lists the folders its first install made.
manifest_of(${home} first_listed)
install_into(${home} output)
manifest_of(${home} listed)
expect_same("the manifest after a second install" "${first_listed}" "${listed}")

uninstall_from(${fresh})
if(EXISTS ${fresh})
  files_under(${fresh} left)
  message(FATAL_ERROR "the uninstall left ${fresh} with: ${left}")
endif()
manifest_of(${home} listed)
foreach(path IN LISTS listed)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "uninstalling another prefix took ${path}")
  endif()
endforeach()
desktop_view(${home}/share ${library} type entry)
expect_same("the type in the prefix still installed" application/x-vq700z-library "${type}")
expect_same("the default application there" vq700z-editor.desktop "${entry}")

uninstall_from(${home})
# The other program's files stay, with the caches rebuilt for them alone;
# the folders that were there before stay too.
files_under(${home} home_after)
cache_files(${home} caches)
list(REMOVE_ITEM home_after ${caches})
expect_same("the files left in ${home}" "${home_before}" "${home_after}")
if(NOT IS_DIRECTORY ${home}/bin)
  message(FATAL_ERROR "the uninstall took ${home}/bin, which was there before")
endif()
foreach(cache IN LISTS caches)
  file(READ ${cache} text)
  if(text MATCHES "vq700z")
    message(FATAL_ERROR "${cache} still names the editor's type or entry")
  endif()
endforeach()
desktop_view(${home}/share ${library} type entry)
if(type STREQUAL "application/x-vq700z-library" OR entry)
  message(FATAL_ERROR "after the uninstall the desktop still takes the file for ${type}, opened by \"${entry}\"")
endif()
file(GLOB other_cache ${home}/share/mime/mime.cache)
if(NOT other_cache)
  message(FATAL_ERROR "the other program's type database is gone")
endif()
message(STATUS "installed into and removed from ${fresh} and ${home}")
