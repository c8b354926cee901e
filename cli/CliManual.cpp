/*
 * Holds the manual page of the norek command as one constant string, running from NAME through
 * SYNOPSIS, DESCRIPTION, OPTIONS, FORMATS, EXIT STATUS, FILES and EXAMPLES. The included header
 * declares the string extern. That declaration gives this const definition external linkage, so
 * other files can reach it; without it, a namespace-scope const would stay local to this file. The
 * text names the same twenty options as the table in CliOptions.cpp, the same five --format words
 * and the --graph-limit range 1 to 1000000 of maxCliGraphLimit, so a change to either side has to
 * be carried to the other.
 */
#include "CliOptions.h"

// The raw string literal processes no escapes, so quotes, backslashes, indentation and blank lines
// print exactly as typed. The text starts right after R"( with NAME and ends with the newline
// before )", so a page printed as it is finishes its last line. A closing parenthesis followed
// directly by a double quote would end the literal early, so new quoted text must not come
// straight after a ')'.
const char* const cliManual = R"(NAME
    norek - query and maintain NorekDB databases from a terminal

SYNOPSIS
    norek [options] [DATABASE]

DESCRIPTION
    norek works on the same triple store as the NorekDB program: facts are
    triples of words (relation, left word, right word), queried with the
    relation-expression language of the script dialog and of macro files.

    DATABASE, a ".ndb" file, is opened first. The actions below then run in
    the order given. Without any action, statements are read from standard
    input, one text a line, each evaluated like an -e; on a terminal norek
    shows the prompt "norek> " with line editing and history, and goes on
    after a failure (the exit status is then that of the first one, and
    --save does not save).

    One NorekDB process at a time writes a database. norek locks the file
    it will save (--save) for the whole run, and at the prompt the
    DATABASE it works on; the NorekDB program locks the database it has
    open. When another NorekDB process has the file open, a norek that
    would save says so, with that process's id, and exits with status 2
    before doing anything; at the prompt without --save it says so and
    goes on. Without --save and without the prompt norek takes no lock
    and reads freely.

    After each evaluated text whose statements were all accepted and whose
    last statement left a relation (not a file command), that relation is
    printed to standard output. Standard output carries nothing but these
    results and --dump; every message goes to standard error.

    Texts, lines and words are read whole, at any length. Where a bound
    applies the text is refused with a message naming it, never cut short:
    an operand takes at most four prefix signs, parentheses nest at most
    100 levels deep, and a line of a macro, a literal file, a table or
    standard input that holds a NUL character stops the run with its line
    number. Files may be pipes, such as /dev/stdin or <(command).
    Work that lasts more than a second (opening, importing, saving, an
    operator) shows how far it is on a line of standard error when that is
    a terminal; the line is gone when the work ends.

OPTIONS
    -e, --eval TEXT
        Evaluate TEXT like the script dialog's Apply: ';' is appended and
        one decoder serves the whole run, so registers r0 to r9 keep their
        values from one -e to the next. Opening a database, or a purge
        that drops words, empties them: their words would no longer be
        the store's.
    -f, --macro FILE
        Run the macro file FILE like "Run macro..." of the File menu.
    --import FILE
        Add the triples of FILE to the database. The extension names the
        format (see FORMATS): ".nt" N-Triples, ".ttl" Turtle, ".csv" CSV,
        anything else tab-separated text. An N-Triples, Turtle or CSV file
        with a fault adds nothing: the error names the file, line, column
        and what was expected, and norek exits with 2.
    --export FILE
        Write the database's triples to FILE in the format its extension
        names, as --import reads them.
    --convert FILE
        Turn the table FILE (tab-separated, or CSV when it ends in ".csv")
        into relations, one per named column of its header row; the header
        row is converted too when its first cell is not blank.
    --purge, --dedupe, --balance
        Purge unused groups, empty slots and unused words; mark duplicate
        triples for deletion; balance the vocabulary's search tree.
    --dump
        List the vocabulary and the ternary base to standard output.
    --save [FILE]
        Save the database when every action has run: to DATABASE, or to
        FILE when one follows (also --save=FILE). The file always gets the
        extension ".ndb". Without --save nothing is written back.
        The file is locked for the whole run (see DESCRIPTION). Before
        writing, norek checks that the file on disk is still the one it
        found at its start (device, inode, size and modification time):
        when someone changed it in between, norek writes nothing and exits
        with status 2. The new file replaces the old one whole: SIGINT,
        SIGTERM or SIGHUP during the save removes the half-written
        temporary file, leaves the old file as it was and exits with 130,
        143 or 129.
    --vocab-capacity N, --ternary-capacity N
        Capacities of the vocabulary (1 to 16000000 entries) and of the
        ternary base (1 to 50000000 triples); either option keeps both
        capacities fixed, and a full store stops the work. Otherwise the
        store starts at the capacities of "norek_settings.txt" in the
        working directory (250 each without that file) and doubles whenever
        it fills, as far as memory allows (the vocabulary up to 16843008
        entries), unless that file keeps them fixed (the program's
        "Keep these capacities fixed").
    --format tsv|describe|csv|nt|json
        How results are printed: tsv (default) prints one line per pair,
        left word, a tab, right word; describe prints the relation's
        description with the members of the groups it names; csv prints
        the row "left,right" and one CSV row per pair; nt prints one
        N-Triples triple per pair, named by the stored relation shown or
        else "result"; json prints an array of [left, right] pairs, for
        jq and other scripts.
    --base IRI
        The IRI under which N-Triples and Turtle name ordinary words
        (default http://norek.invalid/); see FORMATS.
    --graph FILE
        When every action has run, draw the result relation (the last one
        printed) as a directed graph with Graphviz and write it to FILE,
        in the format its extension names: .svg, .png or .dot (the graph
        before layout, for the Graphviz tools). Each distinct word is a
        box, each pair an arrow from its left to its right word; a group
        is a green box holding its members. A run without a result writes
        the empty picture. Nothing is written after a failure.
    --graph-limit N
        Draw at most the first N pairs of the result as arrows (1 to
        1000000, default 500, which Graphviz lays out within a second or
        two); the picture and standard error say how many were left out.
    --log FILE
        Where the log goes (default "norek_log.txt"); '-' for standard
        error.
    -q, --quiet
        Do not show information messages nor progress; errors are still
        shown.
    -h, --help
        Show this manual.
    --version
        Show the version.

FORMATS
    Tab-separated text (".txt" and any other extension): one triple a
    line, relation, left word and right word separated by tabs.

    CSV (".csv", RFC 4180): three fields a row, relation, left, right,
    after the header row "relation,left,right" (written on export, passed
    over on import). A field holding a comma, a quote or a line end is
    written in double quotes, each quote doubled; blanks are part of the
    word. A row of another number of fields, a quote inside an unquoted
    field or a quote left open is an error.

    N-Triples (".nt") and Turtle (".ttl", import and export): an RDF
    triple (subject, predicate, object) is the triple (relation =
    predicate, left = subject, right = object). Every RDF term is one
    word that keeps it exactly, so a graph comes back unchanged:
        <http://xmlns.com/foaf/0.1/name>   an IRI
        _:b1                               a blank node; labels keep
                                           their nodes apart within a file
        "Paris"@fr  "5"^^<http://www.w3.org/2001/XMLSchema#integer>
                                           literals, with language tag or
                                           datatype as written
    Every other word, such as tom, parent or big cat, is an ordinary
    word: it is the IRI of the base followed by the word, with blanks,
    quotes, control characters and '%' percent-encoded (tom is
    <http://norek.invalid/tom>, big cat <http://norek.invalid/big%20cat>),
    and such an IRI comes back as the plain word, so a database goes to
    N-Triples and back unchanged. RDF takes no literal as subject and
    only IRIs as predicates: there, a word written like one is ordinary.
    The prefixes a Turtle file declares are kept with the database (and
    saved in its file): an IRI under a kept prefix is the word
    "name:rest" (foaf:name for <http://xmlns.com/foaf/0.1/name>), on
    import from any file and as typed, and export spells it out again. A
    prefix that would change a word already in the database is kept
    under the next free name (foaf2, or ns2 for the empty name), or not
    at all when a word names an IRI it covers in brackets. An ordinary
    word that looks prefixed (foaf:x) is then the bracketed IRI under
    the base, <http://norek.invalid/foaf:x>. Turtle
    export writes the base as the prefix ":" and the kept prefixes.
    Triples whose three words are empty are not exported.

EXIT STATUS
    0   everything ran
    1   a text was refused (the error shows "Error decoding '...'", or
        "Error decoding line N of ..." for a line holding a NUL)
    2   a usage error, a file that could not be read or written
        (standard output included), an N-Triples, Turtle or CSV file
        with a fault, or a database to be saved that another NorekDB
        process has open or that changed on disk during the run
    3   a capacity was reached, memory ran out ("Not enough memory:
        '...' interrupted."; the store is kept as it was before that
        command) or an operator refused its operands
    129, 130, 143
        ended by SIGHUP, SIGINT or SIGTERM; nothing was saved unless the
        save had finished
    Processing stops at the first failure, except at the interactive
    prompt; the status is that of the first failure, and nothing is saved
    after one.

FILES
    norek_log.txt        the log, truncated at every start
    norek_settings.txt   the starting capacities, and whether they are fixed
    .NAME.ndb.lock       beside a locked database NAME.ndb: the lock, with
                         the process id of its holder; removed when the
                         lock is given up
    .NAME.ndb.PID-N.tmp  a save in progress; one left by a process that no
                         longer exists is removed at the next save

EXAMPLES
    norek family.ndb -e 'parent * parent'
    norek --import facts.txt --save facts.ndb
    norek family.ndb -e 'parent * parent' --graph grandparents.svg
    norek family.ndb --export family.nt
    norek --import family.nt --save copy.ndb
    norek family.ndb -e 'parent * parent' --format json
    norek family.ndb -e 'r1 = parent' -e 'r1 * r1' --format describe
)";
