# quorvel_owner(VAR PATH ENTRY...): the unit whose folder is the longest one above PATH, or "".
# Each ENTRY is unit=folder; PATH (a file or folder) and the folders are relative to the source
# root. Shared by the configure step and the layering check.
function(quorvel_owner var path)
    set(best "")
    set(best_length -1)
    foreach(entry IN LISTS ARGN)
        string(REPLACE "=" ";" pair ${entry})
        list(GET pair 0 unit)
        list(GET pair 1 folder)
        string(LENGTH "${folder}" length)
        string(FIND "${path}/" "${folder}/" position)
        if(position EQUAL 0 AND length GREATER best_length)
            set(best ${unit})
            set(best_length ${length})
        endif()
    endforeach()
    set(${var} "${best}" PARENT_SCOPE)
endfunction()
