#pragma once
// The pieces of an atomic replacement of the data file that need no file handle: where the file
// really lives when its name is a symbolic link, and the names of the temporary files a save
// writes beside it.

#include <string>
#include <string_view>

/** The folder part of a path: "." for a bare name, "/" for a file in the root. */
std::string folderOf(const std::string &path);

/** The last component of a path. */
std::string baseNameOf(const std::string &path);

/** The path a save must replace: path itself, or, when path is a symbolic link, the file the
 *  chain of links ends at (which need not exist yet). Relative links are taken from the folder
 *  of the link. Returns an empty string and sets err (ELOOP after 40 links, or the errno of a
 *  failed lstat or readlink) when the chain cannot be followed. */
std::string resolveLinks(const std::string &path, int &err);

/** A fresh name for a temporary file beside target, "<name>.saving-" and six random letters or
 *  digits. Unique only with high probability: create it with O_EXCL and ask again on EEXIST. */
std::string temporaryNameFor(const std::string &target);

/** True when fileName is a name temporaryNameFor gives for a target called baseName, or the
 *  fixed "<name>.tmp" that earlier versions of the program wrote. */
bool isTemporaryOf(std::string_view fileName, std::string_view baseName);

/** Removes the temporary files that saves of a killed or crashed run left beside dataFile: only
 *  regular files with one of the names above that belong to this user; links and other users'
 *  files stay. Call only while holding the folder's lock, so that no running save loses its
 *  file. Returns how many were removed. */
int removeStaleTemporaries(const std::string &dataFile);
