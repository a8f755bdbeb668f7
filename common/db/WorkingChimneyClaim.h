#pragma once
// Which working chimney is this copy's. Several copies of the program may share one database file (an
// office shares it from a folder), and each keeps the chimney it is pricing under a working-chimney key of
// its own: -n, where n is the number this copy holds in the file "<database>.copies" beside the database.
// Holding number n is an advisory write lock on byte n of that file, the kind of lock the database engine
// itself relies on to share the file, released by the system when the copy ends in whatever way. So a
// copy can tell whether the rows under another key belong to a running copy (its number is locked) or were
// left behind by one that ended (the number is free), and clears only the latter.
//
// The file is never deleted: removing a lock file while another process may be opening it would let two
// copies hold "the same" number on two different files.
#include <cstdint>
#include <functional>
#include <string>

namespace fluvora {

class WorkingChimneyClaim {
public:
    // The first free number of the database's copies file, from 1 up, and with it the key -n. Where that
    // file cannot be opened or locked (a folder the user may not create it in), the key is -1 and nothing is
    // held: the copies cannot then be told apart, and only this copy's own key is ever cleared.
    static WorkingChimneyClaim Claim(const std::string& databaseFile);
    // Nothing held, key -1 (a program whose database is not open yet).
    WorkingChimneyClaim() = default;
    ~WorkingChimneyClaim();
    WorkingChimneyClaim(WorkingChimneyClaim&& other) noexcept;
    WorkingChimneyClaim& operator=(WorkingChimneyClaim&& other) noexcept;
    WorkingChimneyClaim(const WorkingChimneyClaim&) = delete;
    WorkingChimneyClaim& operator=(const WorkingChimneyClaim&) = delete;

    // This copy's working-chimney key: negative, -1 for the first copy.
    std::int32_t Key() const { return -number_; }
    // The number is held (the copies can be told apart).
    bool Held() const { return fd_ >= 0; }

    // For the working chimney `key` (negative) of another copy: when no running copy holds its number, holds
    // it while `clear` runs, so that a copy starting meanwhile cannot take it before the rows are gone, and
    // returns true. False (clear not run) while a running copy holds it, for this copy's own key, for a key
    // that is not negative, and when nothing can be told (Held() false).
    bool ClearAbandoned(std::int32_t key, const std::function<void()>& clear) const;

private:
    WorkingChimneyClaim(int fd, std::int32_t number) : fd_(fd), number_(number) {}

    int fd_ = -1;
    std::int32_t number_ = 1;
};

// The name of the copies file of a database file.
std::string CopiesFileOf(const std::string& databaseFile);

} // namespace fluvora
