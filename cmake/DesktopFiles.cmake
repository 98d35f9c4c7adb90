# Steps that cmake --install (cmake/Install.cmake) and the uninstall
# (cmake/Uninstall.cmake) both take, run in script mode.
#
# Each prefix keeps its own list of what was put there, in
# <datadir>/vq700z-editor/install_manifest.txt: one absolute path a line,
# as on the installed system; a path that ends in / is a folder that the
# install made and that goes again once it is empty.
# Included into cmake_install.cmake, which sets no policies of its own.
cmake_policy(VERSION 3.25)

# The manifest's path in a data folder.
function(vq_manifest_path datadir out)
  set(${out} "${datadir}/vq700z-editor/install_manifest.txt" PARENT_SCOPE)
endfunction()

# A folder of the install: one given relative to the prefix lies in it.
function(vq_installed_folder prefix folder out)
  if(IS_ABSOLUTE "${folder}")
    set(${out} "${folder}" PARENT_SCOPE)
  else()
    set(${out} "${prefix}/${folder}" PARENT_SCOPE)
  endif()
endfunction()

# The manifest's lines, none when there is none.
function(vq_read_manifest manifest out)
  set(lines)
  if(EXISTS "${manifest}")
    file(STRINGS "${manifest}" lines)
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The folders that do not exist yet among these and those above them up to
# the root: the ones the install is about to make.
function(vq_missing_folders out)
  set(missing)
  foreach(folder IN LISTS ARGN)
    while(NOT EXISTS "${folder}")
      list(APPEND missing "${folder}/")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES missing)
  set(${out} "${missing}" PARENT_SCOPE)
endfunction()

# The menu entry's Exec line for the program at that path. The path goes
# bare where it holds none of the characters the desktop-entry format
# reserves: xdg-open's generic mode (xdg-utils 1.1.3, Debian 12) takes the
# first word as the program, quotes and all. Otherwise it is quoted as the
# format says, for gio and the launchers that follow the format; xdg-open
# then finds the entry through mimeopen, which does too.
function(vq_exec_line program out)
  string(REPLACE "%" "%%" argument "${program}")
  string(REGEX MATCH "[ \t\n\r\"'\\><~|&;$*?#()`]" reserved "${argument}")
  if(reserved)
    # Inside the quotes: " ` $ and \ each take a backslash.
    string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" argument "${argument}")
    set(argument "\"${argument}\"")
  endif()
  # The key's value is a string: its backslashes and control characters
  # are escaped once more.
  string(REPLACE "\\" "\\\\" argument "${argument}")
  string(REPLACE "\n" "\\n" argument "${argument}")
  string(REPLACE "\t" "\\t" argument "${argument}")
  string(REPLACE "\r" "\\r" argument "${argument}")
  set(${out} "${argument} %F" PARENT_SCOPE)
endfunction()

# Runs the tool that rebuilds one of the desktop's caches in the folder;
# without the tool, says which package brings it.
function(vq_refresh_cache tool package folder)
  find_program(found_tool ${tool} NO_CACHE)
  if(NOT found_tool)
    message(WARNING "${tool} is not installed, so ${folder} was not refreshed and desktops may not know the editor's "
                    "library files: install the package ${package} (apt-get install ${package}) and run this again.")
    return()
  endif()
  execute_process(COMMAND "${found_tool}" "${folder}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(WARNING "${tool} ${folder} failed (${result})")
  endif()
endfunction()

# Refreshes the type database and the menu entries' type cache of the data
# folder.
function(vq_refresh_desktop_caches datadir)
  if(EXISTS "${datadir}/mime/packages")
    vq_refresh_cache(update-mime-database shared-mime-info "${datadir}/mime")
  endif()
  if(EXISTS "${datadir}/applications")
    vq_refresh_cache(update-desktop-database desktop-file-utils "${datadir}/applications")
  endif()
endfunction()
