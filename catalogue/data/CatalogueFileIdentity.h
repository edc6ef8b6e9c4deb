#pragma once

#include <QString>
#include <sys/types.h>

struct sqlite3;

namespace catalogue::data {

// Tells whether the file at a catalogue's path is still the file a connection
// has open. The file may have been deleted or moved away, replaced by another
// file (a backup copy renamed into its place), or overwritten in place (a
// backup copied over it). Writing on regardless would go into a file nobody
// sees any more, or mix the rows of two catalogues, so the connection checks
// before each write.
//
// Overwriting in place keeps the file's identity, so it is told from its
// content: after each of its own writes the connection notes the file's size
// and modification time together with the engine's data version, which moves
// whenever another connection commits. A file that changed while nobody
// committed was written by something other than the engine.
class CatalogueFileIdentity
{
public:
    enum class Change { None, Deleted, Replaced, Overwritten };

    // `path` as the program names the file; `engineFileName` as the engine
    // resolved it (through links), beside which its log lies.
    CatalogueFileIdentity(const QString& path, const QString& engineFileName);

    // The engine's data version of the connection: it moves whenever another
    // connection has committed since the connection last looked.
    static qint64 dataVersion(sqlite3* db);
    // Notes the file as it is now, right after the connection opened it or
    // wrote to it and moved its log into the file. `dataVersion` is read
    // before that move, so that a commit of another connection that the
    // move did not take in shows as a new version next time. `contentSettled`
    // is false when other connections may still be moving committed pages into
    // the file, so that its modification time says nothing for now.
    void remember(qint64 dataVersion, bool contentSettled);
    // How the file at the path differs from the one remembered. Called inside
    // a write transaction, when no other connection can commit.
    Change changeSince(sqlite3* db) const;

    // After the file was deleted or replaced: removes the write-ahead log and
    // its index beside the path when they are still those of the remembered
    // file and the log holds pages, which would otherwise be replayed into
    // the file at the path. Files another program made for a new catalogue at
    // the path are left alone, and so is an empty log, which replays nothing.
    void removeStaleLog() const;

    // What happened, as the reason of a message: "the file was deleted ...".
    static QString describe(Change change);

private:
    struct Stamp
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        qint64 modifiedNs = 0;
    };
    static Stamp stampOf(const QString& path);
    static bool sameFile(const Stamp& a, const Stamp& b);

    QString m_path;
    QString m_logPath; // the log's file name without its ending
    Stamp m_file;
    Stamp m_log;
    Stamp m_logIndex;
    qint64 m_dataVersion = 0;
    bool m_contentSettled = false;
};

} // namespace catalogue::data
