// Packs the passport templates' parts (readable XML in the repository) into .docx packages at
// build time: docx_pack OUT.docx NAME=FILE ..., the parts in the order given.

#include "documents/DocxPackage.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: docx_pack OUT.docx NAME=FILE ...\n");
        return 2;
    }
    boxcraft::DocxPackage package;
    for (const QString& arg : args.mid(1)) {
        const qsizetype eq = arg.indexOf(u'=');
        QFile file(arg.mid(eq + 1));
        if (eq <= 0 || !file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "docx_pack: cannot read %s\n", qPrintable(arg));
            return 1;
        }
        package.setPart(arg.left(eq), file.readAll());
    }
    QByteArray bytes;
    QString error;
    QSaveFile out(args.first());
    if (!package.write(&bytes, &error) || !out.open(QIODevice::WriteOnly) ||
        out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "docx_pack: %s: %s\n", qPrintable(args.first()),
                     qPrintable(error.isEmpty() ? out.errorString() : error));
        return 1;
    }
    return 0;
}
