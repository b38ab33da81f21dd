# The installed package: the component's shared libraries, the headers a host compiles against,
# and a CMake package (EmpScheduleDetailsConfig.cmake) exporting the targets under the namespace
# EmpScheduleDetails::. A host writes
#   find_package(EmpScheduleDetails REQUIRED)
#   target_link_libraries(app EmpScheduleDetails::EmpScheduleDetails)
# and includes <EmpScheduleDetails/EmpSch_Detail.h>.
#
# Headers keep their paths from the source root under include/EmpScheduleDetails/. The installed
# copies name one another by that folder ("EmpScheduleDetails/host/IGlobal.h"), so a host needs
# only include/ on its include path, and its own headers of the same short names (a host/IGlobal.h
# of its own) neither shadow ours nor get shadowed. The source tree keeps the short names; the
# copies are rewritten into the build tree at configure time. EmpSch_Detail.h at the top of that
# folder forwards to the control's header.
#
# The suite (services object, practice schema and seeder) is installed as the reference host:
# a host may use it as it stands or implement host/GlobalServices.h itself.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ESD_PACKAGE_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/EmpScheduleDetails)

# Layers exported, lowest first; the demo host is not part of the package.
set(ESD_PACKAGE_TARGETS esd_values esd_data esd_ui esd_grid esd_host esd_suite_dialogs esd_suite
                        esd_host_helper esd_columns esd_output esd_reasons esd_timecard
                        EmpScheduleDetails)

# What a host compiles against: the control, its columns, the host-service interfaces with the
# reference services, and the values and data handles these hand out. The list must be closed
# under #include; the configure step checks it.
set(ESD_PUBLIC_HEADERS
  columns/Col.h
  columns/ColMemberError.h
  columns/ColTyp.h
  columns/Cols.h
  columns/eDblClickAction.h
  control/EmpSch_Detail.h
  control/EmpSch_DetailEvent.h
  host/GlobalServices.h
  host/HeldGlobal.h
  host/IGlobal.h
  host/IGlobalHelper.h
  host/IGlobalProvider.h
  platform/data/Connection.h
  platform/data/DataError.h
  platform/data/Recordset.h
  platform/data/Transaction.h
  platform/data/Types.h
  platform/values/DateTime.h
  platform/values/Error.h
  platform/values/Variant.h
  suite/PracticeSchema.h
  suite/PracticeSeeder.h
  suite/PracticeServices.h)

function(esd_check_public_headers_closed)
  foreach(header ${ESD_PUBLIC_HEADERS})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      if(NOT included IN_LIST ESD_PUBLIC_HEADERS)
        message(FATAL_ERROR "Public header ${header} includes ${included}, which is not installed:"
                            " add it to ESD_PUBLIC_HEADERS (cmake/EsdInstall.cmake)")
      endif()
    endforeach()
  endforeach()
endfunction()

# The installed copy of SOURCE (a path under the source root) at INSTALLED (a path under
# include/EmpScheduleDetails/): its project includes are prefixed with the package's folder.
function(esd_install_public_header source installed)
  file(READ ${PROJECT_SOURCE_DIR}/${source} text)
  # A leading newline lets the first line match like every other.
  string(REGEX REPLACE "(\n[ \t]*#[ \t]*include[ \t]+)\"([^\"]+)\""
                       "\\1\"EmpScheduleDetails/\\2\"" text "\n${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  set(copy ${PROJECT_BINARY_DIR}/installed-headers/${installed})
  file(WRITE ${copy}.new "${text}")
  file(COPY_FILE ${copy}.new ${copy} ONLY_IF_DIFFERENT)
  file(REMOVE ${copy}.new)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/${source})
  get_filename_component(folder ${installed} DIRECTORY)
  install(FILES ${copy} DESTINATION ${ESD_INSTALL_INCLUDEDIR}/${folder} COMPONENT Development)
endfunction()

function(esd_install_package)
  esd_check_public_headers_closed()
  # The layers put include/ on a host's include path (cmake/EsdLayers.cmake).
  install(TARGETS ${ESD_PACKAGE_TARGETS} EXPORT EmpScheduleDetailsTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
                  NAMELINK_COMPONENT Development)
  foreach(header ${ESD_PUBLIC_HEADERS})
    esd_install_public_header(${header} ${header})
  endforeach()
  esd_install_public_header(package/EmpSch_Detail.h EmpSch_Detail.h)

  install(EXPORT EmpScheduleDetailsTargets NAMESPACE EmpScheduleDetails::
          DESTINATION ${ESD_PACKAGE_CMAKEDIR} COMPONENT Development)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/package/EmpScheduleDetailsConfig.cmake.in
                                ${PROJECT_BINARY_DIR}/EmpScheduleDetailsConfig.cmake
                                INSTALL_DESTINATION ${ESD_PACKAGE_CMAKEDIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/EmpScheduleDetailsConfigVersion.cmake
                                   COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/EmpScheduleDetailsConfig.cmake
                ${PROJECT_BINARY_DIR}/EmpScheduleDetailsConfigVersion.cmake
          DESTINATION ${ESD_PACKAGE_CMAKEDIR} COMPONENT Development)
endfunction()
