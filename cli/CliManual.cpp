#include "CliOptions.h"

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

    After each evaluated text whose statements were all accepted and whose
    last statement left a relation (not a file command), that relation is
    printed to standard output. Standard output carries nothing but these
    results and --dump; every message goes to standard error.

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
        Add the tab-separated triples of FILE to the database.
    --export FILE
        Write the database's triples to FILE as tab-separated text.
    --convert FILE
        Turn the tab-separated table FILE into relations, one per named
        column of its header row; the header row is converted too when its
        first cell is not blank.
    --purge, --dedupe, --balance
        Purge unused groups, empty slots and unused words; mark duplicate
        triples for deletion; balance the vocabulary's search tree.
    --dump
        List the vocabulary and the ternary base to standard output.
    --save [FILE]
        Save the database when every action has run: to DATABASE, or to
        FILE when one follows (also --save=FILE). The file always gets the
        extension ".ndb". Without --save nothing is written back.
    --vocab-capacity N, --ternary-capacity N
        Capacities of the vocabulary (1 to 16000000 entries) and of the
        ternary base (1 to 50000000 triples); either option keeps both
        capacities fixed, and a full store stops the work. Otherwise the
        store starts at the capacities of "norek_settings.txt" in the
        working directory (250 each without that file) and doubles whenever
        it fills, as far as memory allows (the vocabulary up to 16843008
        entries), unless that file keeps them fixed (the program's
        "Keep these capacities fixed").
    --format tsv|describe
        How results are printed: tsv (default) prints one line per pair,
        left word, a tab, right word; describe prints the relation's
        description with the members of the groups it names.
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

EXIT STATUS
    0   everything ran
    1   a text was refused (the error shows "Error decoding '...'")
    2   a usage error, or a file that could not be read or written
        (standard output included)
    3   a capacity was reached, memory ran out ("Not enough memory:
        '...' interrupted."; the store is kept as it was before that
        command) or an operator refused its operands
    Processing stops at the first failure, except at the interactive
    prompt; the status is that of the first failure, and nothing is saved
    after one.

FILES
    norek_log.txt        the log, truncated at every start
    norek_settings.txt   the starting capacities, and whether they are fixed

EXAMPLES
    norek family.ndb -e 'parent * parent'
    norek --import facts.txt --save facts.ndb
    norek family.ndb -e 'r1 = parent' -e 'r1 * r1' --format describe
)";
