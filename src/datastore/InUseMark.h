#pragma once
#include <QString>

#include <memory>

class QLockFile;

// A running program's mark on a file it works on: a small lock file beside
// it, one per holder, so that two copies of the program may share the data
// file while the restore program (or anything else that must have the file
// to itself) can see that someone is still there. A holder that ended
// without removing its mark (a crash, a power cut) no longer counts: its
// process is gone, and the first look removes the mark.
class InUseMark {
public:
    // Takes a mark of this holder's own; throws DbError when none can be made.
    explicit InUseMark(const QString& filePath);
    ~InUseMark();
    InUseMark(const InUseMark&) = delete;
    InUseMark& operator=(const InUseMark&) = delete;

    // True while any running program holds a mark on `filePath`.
    static bool held(const QString& filePath);
    // The marks that may lie beside `filePath`, for the folder listing.
    static QString pattern(const QString& filePath);

private:
    std::unique_ptr<QLockFile> lock_;
};
