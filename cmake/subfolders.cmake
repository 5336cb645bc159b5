# Adds every folder below the current one that has a CMakeLists.txt, except
# those named: each folder of tools/, tests/ and bench/ stands on its own.
function(sudoku_add_subfolders)
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS dirs)
    get_filename_component(name ${dir} NAME)
    if(EXISTS ${dir}/CMakeLists.txt AND NOT name IN_LIST ARGN)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
