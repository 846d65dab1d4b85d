// movie_script.h: key movies and runner scripts turned into each other: a movie's records as
// key, repeat and wait lines, and a script's key presses at their times as movie records.
#pragma once

#include <string>

// The bytes of a whole key movie as a script: `gap 0`, then one key per line with the waits
// between them from the records' ticks, each key's front-panel name in a comment.
std::string MovieBytesToScript(const std::string& movie);
// A script's key presses as movie records, each at its time in 50 ms ticks; holds give the
// reports the window's key repeat gives. Commands a movie cannot hold are left out, each with
// a warning naming its line and command. False with the reason for a bad script or one
// without a key. file: where the script was read from, for its relative scenario files.
bool ScriptToMovieBytes(const std::string& script, std::string* movie, std::string* warnings,
                        std::string* why, const std::string& file = "");

// The same between files: exit 0 written, 2 a file that cannot be read, is not a whole movie
// or a good script, or cannot be written. Messages and warnings go to errors.
int ConvertMovieToScript(const std::string& movie, const std::string& script,
                         std::string* errors);
int ConvertScriptToMovie(const std::string& script, const std::string& movie,
                         std::string* errors);
