// Prints one of the statements the program holds (boxcraft::sql), so that the SQL checks in
// db/tests run the program's own text instead of a copy that drifts from it.
//
//   statement_dump NAME      the statement, as the program prepares it
//   statement_dump --list    the names it knows
//
// An unknown name is an error (exit status 2): a check that asks for a statement the program no
// longer holds must fail, not run without it.
#include "data/CatalogueStatements.h"

#include <QString>

#include <cstdio>
#include <cstring>

namespace {

struct Statement
{
    const char* name;
    QString (*text)();
};

// The names are the functions' own, so a placeholder reads like the call it stands for.
constexpr Statement kStatements[] = {
    {"refTerminals", boxcraft::sql::refTerminals},
    {"refGlands", boxcraft::sql::refGlands},
    {"bridgesForTerminal", boxcraft::sql::bridgesForTerminal},
    {"specification", boxcraft::sql::specification},
    {"specificationByGroups", boxcraft::sql::specificationByGroups},
    {"controlElementTotals", boxcraft::sql::controlElementTotals},
    {"terminalsGroupedByDin", boxcraft::sql::terminalsGroupedByDin},
    {"workingSetExport", boxcraft::sql::workingSetExport},
    {"dinRailsInUse", boxcraft::sql::dinRailsInUse},
    {"moveRailToDinRail", boxcraft::sql::moveRailToDinRail},
    {"busbarsTopLevel", boxcraft::sql::busbarsTopLevel},
    {"drawingBlockFields", boxcraft::sql::drawingBlockFields},
    {"textMessage", boxcraft::sql::textMessage},
    {"guiText", boxcraft::sql::guiText},
    {"replaceTarget", boxcraft::sql::replaceTarget},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: statement_dump NAME | --list\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--list") == 0) {
        for (const Statement& s : kStatements)
            std::printf("%s\n", s.name);
        return 0;
    }
    for (const Statement& s : kStatements) {
        if (std::strcmp(argv[1], s.name) == 0) {
            const QByteArray text = s.text().toUtf8();
            std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
            std::fputc('\n', stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    std::fprintf(stderr, "statement_dump: the program holds no statement named '%s'\n", argv[1]);
    return 2;
}
