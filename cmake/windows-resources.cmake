# vn2_windows_resources(TARGET DESCRIPTION text [ICON file.ico]): the version resource (the
# project's version, the product and the copyright) and the application manifest of a Windows
# program, compiled into it.
function(vn2_windows_resources target)
    cmake_parse_arguments(R "" "DESCRIPTION;ICON" "" ${ARGN})
    set(vn2_res_name ${target})
    set(vn2_res_file ${target}.exe)
    set(vn2_res_description "${R_DESCRIPTION}")
    # Windows wants four numbers, the missing ones 0.
    string(REPLACE "." ";" parts "${PROJECT_VERSION}")
    list(LENGTH parts count)
    while(count LESS 4)
        list(APPEND parts 0)
        math(EXPR count "${count} + 1")
    endwhile()
    list(SUBLIST parts 0 4 parts)
    string(REPLACE ";" "," vn2_res_version_commas "${parts}")
    string(REPLACE ";" "." vn2_res_version4 "${parts}")
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
    set(vn2_res_manifest ${dir}/${target}.manifest)
    if(R_ICON)
        set(vn2_res_icon "1 ICON \"${R_ICON}\"")
    else()
        set(vn2_res_icon "")
    endif()
    configure_file(${VN2_ROOT}/data/windows/app.manifest.in ${vn2_res_manifest} @ONLY)
    configure_file(${VN2_ROOT}/data/windows/version.rc.in ${dir}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${dir}/${target}.rc)
    # The resource compiler must see a changed manifest or icon, which the .rc only names.
    set_source_files_properties(${dir}/${target}.rc PROPERTIES
                                OBJECT_DEPENDS "${vn2_res_manifest};${R_ICON}")
endfunction()
