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
    --vocab-capacity N, --ternary-capacity N
        Capacities of the vocabulary (1 to 16000000 entries) and of the
        ternary base (1 to 50000000 triples), kept fixed. Otherwise they
        come from "norek_settings.txt" in the working directory (at most
        250 each, fixed) or, without that file, start at 250 and double
        whenever the store fills, as far as memory allows (the vocabulary
        up to 16843008 entries).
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
    --log FILE
        Where the log goes (default "norek_log.txt"); '-' for standard
        error.
    -q, --quiet
        Do not show information messages; errors are still shown.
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
    only IRIs as predicates: there, a word written like one is ordinary. Turtle export writes the base as the
    prefix ":" and the prefixes of the Turtle files read before. Triples
    whose three words are empty are not exported.

EXIT STATUS
    0   everything ran
    1   a text was refused (the error shows "Error decoding '...'")
    2   a usage error, a file that could not be read or written
        (standard output included), or an N-Triples, Turtle or CSV file
        with a fault
    3   a capacity was reached or an operator refused its operands
    Processing stops at the first failure, except at the interactive
    prompt; the status is that of the first failure, and nothing is saved
    after one.

FILES
    norek_log.txt        the log, truncated at every start
    norek_settings.txt   the capacities used by default

EXAMPLES
    norek family.ndb -e 'parent * parent'
    norek --import facts.txt --save facts.ndb
    norek family.ndb --export family.nt
    norek --import family.nt --save copy.ndb
    norek family.ndb -e 'parent * parent' --format json
    norek family.ndb -e 'r1 = parent' -e 'r1 * r1' --format describe
)";
