# The layer chain: every folder of the component is one target, and a target sees only its own
# folder and the folders below it, so that an include against the chain fails to compile.
#
# Sources include headers by their path from the source root ("platform/data/Recordset.h"). The
# root itself is on no include path of the product: each layer target gets a directory of its
# own in the build tree (layer-include/<target>) that holds one symbolic link, <folder> -> the
# folder (or, with HEADERS, links to just those headers). The target links the layer below it
# PUBLIC, and with it that layer's include directory and everything beneath.
#
# Every layer but the demo's is a shared library with the project's version and SONAME, installed
# and exported by cmake/EsdInstall.cmake.
#
# Adding a folder:
#   1. give it a CMakeLists.txt that calls esd_layer_library(<target> ...);
#   2. put the folder into ESD_LAYERS in the top-level CMakeLists.txt at its place in the chain.
# A folder listed in ESD_LAYERS without a CMakeLists.txt fails the configure step.
#
# Nested folders: a folder's link exposes its subfolders too, so a subfolder must sit at the
# same place in the chain or below its parent (suite/dialogs lies below suite).

function(esd_add_layer dir)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    message(FATAL_ERROR "Layer ${dir} is listed in ESD_LAYERS but ${dir}/CMakeLists.txt is missing")
  endif()
  add_subdirectory(${dir})
endfunction()

# Puts the current folder (or only HEADERS of it) on a fresh include directory for target.
function(esd_layer_include_dir target out_dir)
  cmake_parse_arguments(I "" "" "HEADERS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(farm ${PROJECT_BINARY_DIR}/layer-include/${target})
  if(I_HEADERS)
    file(MAKE_DIRECTORY ${farm}/${folder})
    foreach(header ${I_HEADERS})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${farm}/${folder}/${header} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${farm}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${farm}/${folder} SYMBOLIC)
  endif()
  set(${out_dir} ${farm} PARENT_SCOPE)
endfunction()

# esd_layer_library(<target> [QT] [HEADERS_ONLY] [BESIDE_CHAIN]
#                   [HEADERS <header>...] [SOURCES <file>...]
#                   [LINK <lib>...] [PRIVATE_LINK <lib>...])
#   The target of the current folder, put on top of the chain: it links the previous top PUBLIC.
#   QT            a Qt target: moc runs, esd_qt_policy applies.
#   HEADERS_ONLY  an INTERFACE library (its HEADERS are its interface).
#   HEADERS       expose only these headers of the folder instead of the whole folder.
#   BESIDE_CHAIN  links the current top but does not become the top: a side library that only
#                 the layers naming it in LINK can use (the component's IGlobalHelper).
#   LINK          further PUBLIC libraries: packages, or a side library from below.
function(esd_layer_library target)
  cmake_parse_arguments(L "QT;HEADERS_ONLY;BESIDE_CHAIN" ""
                        "HEADERS;SOURCES;LINK;PRIVATE_LINK" ${ARGN})
  get_property(below GLOBAL PROPERTY ESD_LAYER_TOP)
  esd_layer_include_dir(${target} include_dir HEADERS ${L_HEADERS})
  # Installed, the headers name one another as <EmpScheduleDetails/...> (cmake/EsdInstall.cmake).
  set(include_dirs $<BUILD_INTERFACE:${include_dir}>
                   $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  if(L_HEADERS_ONLY)
    add_library(${target} INTERFACE ${L_HEADERS})
    target_include_directories(${target} INTERFACE ${include_dirs})
    target_link_libraries(${target} INTERFACE ${below} ${L_LINK})
    # The headers use C++20; a host that links the package gets it without asking.
    target_compile_features(${target} INTERFACE cxx_std_20)
  else()
    add_library(${target} SHARED ${L_SOURCES})
    target_include_directories(${target} PUBLIC ${include_dirs})
    target_link_libraries(${target} PUBLIC ${below} ${L_LINK} PRIVATE esd_warnings ${L_PRIVATE_LINK})
    target_compile_features(${target} PUBLIC cxx_std_20)
    # The layers load one another from the folder they are installed in, where the project's
    # name in theirs keeps them apart from other libraries (libEmpScheduleDetails_data.so).
    string(REGEX REPLACE "^esd_" "EmpScheduleDetails_" file_name ${target})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${file_name}
                                               VERSION ${PROJECT_VERSION}
                                               SOVERSION ${PROJECT_VERSION_MAJOR}
                                               INSTALL_RPATH "$ORIGIN")
    if(L_QT)
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
      target_link_libraries(${target} PRIVATE esd_qt_policy)
    endif()
  endif()
  if(NOT L_BESIDE_CHAIN)
    set_property(GLOBAL PROPERTY ESD_LAYER_TOP ${target})
  endif()
endfunction()
