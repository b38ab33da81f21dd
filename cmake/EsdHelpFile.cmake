# esd_compile_help(<target> OUTPUT <file> PROJECT <hhp> SOURCES <files...> [COPIES <names...>])
# Compiles a help project (.hhp with its pages, images and contents) into a compiled HTML help
# file at build time with the chmcmd compiler, and makes <target> depend on it. SOURCES are
# relative to the calling folder; the project names its pages relative to itself. The compiler
# writes into its working folder, so it runs in the output's folder. COPIES names further copies
# of the output in the same folder.
find_program(ESD_CHMCMD chmcmd REQUIRED)

function(esd_compile_help target)
  cmake_parse_arguments(H "" "OUTPUT;PROJECT" "SOURCES;COPIES" ${ARGN})
  get_filename_component(out_dir ${H_OUTPUT} DIRECTORY)
  get_filename_component(out_name ${H_OUTPUT} NAME)
  file(MAKE_DIRECTORY ${out_dir})
  # The name inside the project is what the compiler writes; it is renamed to the output's.
  file(STRINGS ${H_PROJECT} compiled_line REGEX "^Compiled file=")
  string(REGEX REPLACE "^Compiled file=" "" compiled_name "${compiled_line}")
  set(copies)
  set(copy_commands)
  foreach(copy ${H_COPIES})
    list(APPEND copies ${out_dir}/${copy})
    list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy ${out_name} ${copy})
  endforeach()
  add_custom_command(
    OUTPUT ${H_OUTPUT} ${copies}
    COMMAND ${ESD_CHMCMD} --no-html-scan ${H_PROJECT}
    COMMAND ${CMAKE_COMMAND} -E rename ${compiled_name} ${out_name}
    ${copy_commands}
    WORKING_DIRECTORY ${out_dir}
    DEPENDS ${H_PROJECT} ${H_SOURCES}
    COMMENT "Compiling help file ${out_name}"
    VERBATIM)
  add_custom_target(${target}_${out_name}_help DEPENDS ${H_OUTPUT} ${copies})
  add_dependencies(${target} ${target}_${out_name}_help)
endfunction()
