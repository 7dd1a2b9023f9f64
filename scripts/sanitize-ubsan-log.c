/* Linked into every executable of the sanitizer build (scripts/sanitize.sh), never into the
 * ordinary one.
 *
 * gcc links AddressSanitizer and UndefinedBehaviorSanitizer as two runtimes, libasan and
 * libubsan, each with its own report file. libasan's exported report functions take precedence
 * over libubsan's, so UBSAN_OPTIONS' log_path only ever reaches libasan: libubsan keeps writing
 * its reports to standard error, where a report from a child process whose output nobody reads
 * is lost. At start-up this hands UBSAN_OPTIONS' log_path to libubsan's own report file, so that
 * its reports land beside AddressSanitizer's as <log_path>.<pid>. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

__attribute__((constructor)) static void ubsanLogPath(void)
{
    const char *options = getenv("UBSAN_OPTIONS");
    if (!options)
        return;
    /* The last log_path wins, as in the runtime's own option parser. */
    const char *value = NULL;
    for (const char *at = options; (at = strstr(at, "log_path=")) != NULL; at += 9) {
        if (at == options || at[-1] == ':' || at[-1] == ' ')
            value = at + 9;
    }
    if (!value)
        return;
    char path[4096];
    size_t length = strcspn(value, ": ");
    if (length == 0 || length >= sizeof path)
        return;
    memcpy(path, value, length);
    path[length] = '\0';

    void *ubsan = dlopen("libubsan.so.1", RTLD_NOLOAD | RTLD_LAZY);
    if (!ubsan)
        return;
    /* Looked up in libubsan itself: the plain symbol would resolve to libasan's. */
    void (*setReportPath)(const char *) = (void (*)(const char *))dlsym(ubsan, "__sanitizer_set_report_path");
    if (setReportPath)
        setReportPath(path);
    dlclose(ubsan);
}
