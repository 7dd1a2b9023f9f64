.pragma library

// Rules of the server host editor, kept free of items so that each can be checked with plain values.

// The hosts offered, in order: the built-in default, the installation's host when it is another
// one, then the recent hosts. Each is { host, remark }.
function candidateHosts(fallback, config, lastUsed) {
    var hosts = [{ "host": fallback, "remark": qsTr("(par défaut)") }];
    if (config !== "" && config !== fallback)
        hosts.push({ "host": config, "remark": qsTr("(installation)") });
    var recent = lastUsed || [];
    for (var i = 0; i < recent.length; ++i)
        hosts.push({ "host": recent[i], "remark": "" });
    return hosts;
}

// What the editor hands over: the typed text without surrounding blanks.
function chosenHost(text) {
    return String(text).trim();
}

// A choice can be confirmed when it is a new host that the client would accept (`isValid` is the
// client root's host check).
function canValidate(text, current, isValid) {
    var host = chosenHost(text);
    return host !== "" && host !== current && isValid(host);
}
