// Writes the form reader's fuzzing dictionary: the grammar words of
// description_grammar.dict, then every class, property, event, identifier
// and colour the layer's tables know, so that a new property is fuzzed as
// soon as it is in its class's table.
//   fuzz_words <grammar.dict> <output.dict>

#include <vcl/forms/components.h>
#include <vcl/graphics/colors.h>

#include <cstdio>
#include <QFile>
#include <QStringList>

namespace {

void addTable(QStringList &words, const vcl::PropertyTable &table)
{
    words << table.properties() << table.events() << table.identifiers();
}

QStringList layerWords()
{
    QStringList words;
    addTable(words, vcl::tableOf<TForm>());
    const auto &classes = vcl::componentClasses();
    for (auto cls = classes.cbegin(); cls != classes.cend(); ++cls) {
        words << cls.key();
        addTable(words, cls->properties());
    }
    for (const auto &group : {vcl::standardColors(), vcl::extendedColors(), vcl::systemColors()}) {
        for (const vcl::ColorEntry &color : group)
            words << QString::fromLatin1(color.ident);
    }
    words.removeDuplicates();
    words.sort();
    return words;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_words <grammar.dict> <output.dict>\n");
        return 2;
    }
    QFile grammar(QString::fromLocal8Bit(argv[1]));
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!grammar.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "fuzz_words: cannot read %s or write %s\n", argv[1], argv[2]);
        return 1;
    }
    output.write(grammar.readAll());
    output.write("# From the layer's tables:\n");
    for (const QString &word : layerWords())
        output.write('"' + word.toUtf8() + "\"\n");
    return output.flush() ? 0 : 1;
}
