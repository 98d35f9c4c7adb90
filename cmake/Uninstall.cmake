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
# made, and that nothing else uses now, goes with the folder; any other is
# rebuilt without the editor's.
set(type_folder "${data}/mime")
file(GLOB other_types "${type_folder}/packages/*.xml")
if(NOT other_types AND "${type_folder}" IN_LIST made_folders)
  file(REMOVE_RECURSE "${type_folder}")
elseif(EXISTS "${type_folder}/packages")
  vq_refresh_cache(update-mime-database shared-mime-info "${type_folder}")
endif()
set(entry_folder "${data}/applications")
file(GLOB other_entries "${entry_folder}/*.desktop")
if(NOT other_entries AND "${entry_folder}" IN_LIST made_folders)
  file(REMOVE "${entry_folder}/mimeinfo.cache")
elseif(EXISTS "${entry_folder}")
  vq_refresh_cache(update-desktop-database desktop-file-utils "${entry_folder}")
endif()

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
