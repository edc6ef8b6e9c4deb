// generate-catalogue <file> <count> [seed]: writes a copy of the delivered
// catalogue filled with <count> made-up movies, for trying the program and the
// data layer on a large collection.

#include "bench/CatalogueGenerator.h"

#include <cstdio>
#include <exception>
#include <QCoreApplication>
#include <QElapsedTimer>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool countOk = false;
    bool seedOk = true;
    const int count = args.size() > 2 ? args.at(2).toInt(&countOk) : 0;
    const qulonglong seed = args.size() > 3 ? args.at(3).toULongLong(&seedOk) : 1;
    if (args.size() < 3 || args.size() > 4 || !countOk || !seedOk || count < 1 ||
        count > bench::CatalogueGenerator::kMostMovies) {
        std::fprintf(stderr, "usage: generate-catalogue <file> <count 1..1000000> [seed]\n");
        return 2;
    }
    try {
        QElapsedTimer timer;
        timer.start();
        bench::CatalogueGenerator(seed).createFile(QStringLiteral(REELHAUS_DELIVERED_CATALOGUE),
                                                   args.at(1), count);
        std::printf("%d movies written to %s in %lld ms\n", count, qPrintable(args.at(1)),
                    timer.elapsed());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "generate-catalogue: %s\n", error.what());
        return 1;
    }
    return 0;
}
