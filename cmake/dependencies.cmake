# What each shipped program is built with from outside the project, as the build links it, for the
# checks that the distributions carry every licence (scripts/check-windows-zip and
# scripts/check-copyright).
#
# vn2_write_dependencies(FILE PROGRAM...) writes FILE with a line "PROGRAM KIND LICENCE TARGET" for
# each imported target that PROGRAM links, directly or through our own libraries:
#   KIND     "compiled" for a header-only or static library, whose code ends up inside the
#            program, "linked" for a shared one;
#   LICENCE  the target's VN2_LICENCE property, the name its licence goes by in the distributions
#            (a folder of the Windows zip's LICENSES/, a word in data/debian/copyright), or "-"
#            where nobody gave it one, which the checks report.
# Imported targets are where the walk stops: what Qt links in turn is Qt's own business, and its
# licence texts say so.

# The imported targets that TARGET links, appended to the variable OUT; our own targets are
# walked through. SEEN names the variable of the targets already walked.
function(vn2_imported_links target out seen)
    set(found ${${out}})
    set(walked ${${seen}})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
        get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    if(NOT links)
        set(links "")
    endif()
    foreach(link IN LISTS links)
        # A static library's private links reach its users as $<LINK_ONLY:...>.
        if(link MATCHES "^\\$<LINK_ONLY:(.+)>$")
            set(link "${CMAKE_MATCH_1}")
        endif()
        if(link MATCHES "^\\$<")
            message(FATAL_ERROR "${target} links ${link}: cmake/dependencies.cmake cannot tell "
                                "which library that is")
        endif()
        if(NOT TARGET ${link})
            # A library by file or by name, which no licence name can be given to: say so.
            list(APPEND found "${link}")
            continue()
        endif()
        get_target_property(aliased ${link} ALIASED_TARGET)
        if(aliased)
            set(link ${aliased})
        endif()
        get_target_property(imported ${link} IMPORTED)
        if(imported)
            list(APPEND found ${link})
        elseif(NOT link IN_LIST walked)
            list(APPEND walked ${link})
            vn2_imported_links(${link} found walked)
        endif()
    endforeach()
    list(REMOVE_DUPLICATES found)
    set(${out} ${found} PARENT_SCOPE)
    set(${seen} ${walked} PARENT_SCOPE)
endfunction()

function(vn2_write_dependencies file)
    set(text "# Written by the build (cmake/dependencies.cmake): program, kind, licence, target.\n")
    foreach(program IN LISTS ARGN)
        set(found "")
        set(walked ${program})
        vn2_imported_links(${program} found walked)
        list(SORT found)
        foreach(link IN LISTS found)
            set(kind linked)
            set(licence -)
            if(TARGET ${link})
                get_target_property(type ${link} TYPE)
                get_target_property(interface_links ${link} INTERFACE_LINK_LIBRARIES)
                if(type STREQUAL "STATIC_LIBRARY" OR (type STREQUAL "INTERFACE_LIBRARY" AND NOT interface_links))
                    set(kind compiled)
                endif()
                get_target_property(name ${link} VN2_LICENCE)
                if(name)
                    set(licence ${name})
                endif()
            else()
                # A file or a name given to the linker; a static archive is compiled in.
                if(link MATCHES "\\.a$")
                    set(kind compiled)
                endif()
            endif()
            string(APPEND text "${program} ${kind} ${licence} ${link}\n")
        endforeach()
    endforeach()
    file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()
