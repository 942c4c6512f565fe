# AUTOMOC hands moc the target's include folders and, after them, every
# folder the compiler searches by itself (the standard library, /usr/include
# with Boost). moc follows each #include it can resolve, so for App's 556
# headers it read some 520,000 files, over nine in ten of them the standard
# library's and Boost's: 150 s of CPU, a tenth of a cold test build. Told
# only the project's, Qt's and QCoro's folders it writes the same code for
# every header in 60 s. The project's own headers and Qt's are still
# followed (Q_DECLARE_FLAGS, Q_ENUM and the like come from them).
get_target_property(KESTRUM_REAL_MOC Qt6::moc LOCATION)
# A folder that holds Qt's own headers (an install straight under
# /usr/include) stays.
get_target_property(_kestrum_qt_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
set(KESTRUM_LEAN_MOC "")
set(KESTRUM_MOC_SKIPPED "")
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  if(dir IN_LIST _kestrum_qt_includes)
    continue()
  endif()
  if(KESTRUM_MOC_SKIPPED)
    string(APPEND KESTRUM_MOC_SKIPPED "|")
  endif()
  string(APPEND KESTRUM_MOC_SKIPPED "\"-I${dir}\"")
endforeach()
# With no moc of a known location, or nothing to leave out, AUTOMOC's own
# moc stays.
if(KESTRUM_REAL_MOC AND KESTRUM_MOC_SKIPPED)
  set(KESTRUM_LEAN_MOC ${CMAKE_BINARY_DIR}/lean_moc.sh)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/lean_moc.sh.in ${KESTRUM_LEAN_MOC} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
endif()

# Every target of `dir` and the folders under it that runs AUTOMOC.
function(kestrum_lean_moc dir)
  if(NOT KESTRUM_LEAN_MOC)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${KESTRUM_LEAN_MOC})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    kestrum_lean_moc(${folder})
  endforeach()
endfunction()
