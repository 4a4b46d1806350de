# Run by CPack once the Debian package is made. CPack lists every folder on
# the way to a file as the package's own, /opt too, which the system makes and
# no package lists: dpkg would then try to remove /opt on purge and warn that
# it is not empty. The package is packed again without that one entry, every
# other one as it was, in the same order.
foreach(deb ${CPACK_PACKAGE_FILES})
    set(work ${CPACK_TOPLEVEL_DIRECTORY}/own-folders-only)
    file(REMOVE_RECURSE ${work})
    file(MAKE_DIRECTORY ${work}/data)
    execute_process(COMMAND ar x ${deb} WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND tar -xpf ../data.tar.gz WORKING_DIRECTORY ${work}/data
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND tar -tf data.tar.gz WORKING_DIRECTORY ${work}
        OUTPUT_VARIABLE entries COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "./opt/\n" "" entries "${entries}")
    file(WRITE ${work}/entries "${entries}")
    file(REMOVE ${work}/data.tar.gz ${deb})
    execute_process(
        COMMAND tar -czf ../data.tar.gz --format=gnu --no-recursion --owner=0 --group=0
            --numeric-owner -T ../entries
        WORKING_DIRECTORY ${work}/data COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ar rcD ${deb} debian-binary control.tar.gz data.tar.gz
        WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${work})
endforeach()
