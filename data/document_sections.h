// The sections of a document beside the one a parts or stock file holds. A parts file
// written by the program holds `data` > `parts` alone; a project document loaded as a
// parts file also holds its stock, parameters and results, which a save of the parts
// would not write back.
#pragma once
#include <string>
#include <vector>

// The names of the elements under the root `data` of the document at path, other than
// kept, in document order and each once. Empty when the file does not parse.
std::vector<std::string> other_document_sections(const char* path, const char* kept);
