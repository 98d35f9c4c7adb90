# Removes what cmake --install put under a prefix, as its manifest lists it,
# and refreshes the desktop's caches there, so that no menu entry and no
# type of the editor's is left.
#   cmake -DPREFIX=<prefix> [-DDATADIR=<data folder, share unless told>] -P Uninstall.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/DesktopFiles.cmake)

if(NOT PREFIX)
  message(FATAL_ERROR "no prefix: cmake -DPREFIX=<prefix> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
if(NOT DATADIR)
  set(DATADIR share)
endif()
get_filename_component(prefix "${PREFIX}" ABSOLUTE)
vq_installed_folder("${prefix}" "${DATADIR}" data)
vq_manifest_path("${data}" manifest)
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "the editor is not installed under ${prefix}: there is no ${manifest}")
endif()
vq_read_manifest("${manifest}" lines)

set(made_folders)
foreach(line IN LISTS lines)
  if(line MATCHES "/$")
    string(REGEX REPLACE "/$" "" folder "${line}")
    list(APPEND made_folders "${folder}")
  elseif((EXISTS "${line}" OR IS_SYMLINK "${line}") AND NOT line STREQUAL manifest)
    message(STATUS "Removing: ${line}")
    file(REMOVE "${line}")
  endif()
endforeach()

# A type database or a menu entries' cache in a folder that the install
# made, and that nothing else uses now (no `others` there), goes with the
# folder; any other is rebuilt without the editor's.
function(drop_or_refresh folder others cache tool package)
  file(GLOB left "${folder}/${others}")
  if(NOT left AND "${folder}" IN_LIST made_folders)
    file(REMOVE_RECURSE "${cache}")
  elseif(EXISTS "${folder}")
    vq_refresh_cache(${tool} ${package} "${folder}")
  endif()
endfunction()
drop_or_refresh("${data}/mime" packages/*.xml "${data}/mime" update-mime-database shared-mime-info)
drop_or_refresh("${data}/applications" *.desktop "${data}/applications/mimeinfo.cache" update-desktop-database
                desktop-file-utils)

# The manifest goes last: an uninstall that stopped half way can be run
# again.
message(STATUS "Removing: ${manifest}")
file(REMOVE "${manifest}")

# The folders the install made, the deepest first, where nothing else has
# come into them.
list(SORT made_folders ORDER DESCENDING)
foreach(folder IN LISTS made_folders)
  file(GLOB left LIST_DIRECTORIES true "${folder}/*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
message(STATUS "The editor is removed from ${prefix}")
