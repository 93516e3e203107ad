#pragma once
#include <memory>
#include <string>

// The whole file at `path` (relative to the resource root) in a new buffer and its length in `*length`;
// null when the file cannot be read (through the packs `*length` then stays as it was; through the
// engine it is the 0 the engine reports). The layout and font tables read their files through it: with
// `fromEngineFiles` clear from the resource packs (else the loose file), with it set through the
// engine's file utility (and so its data-reader hook). An empty file reads as a buffer of length 0.
std::unique_ptr<unsigned char[]> GetFileData(const std::string& path, int* length, bool fromEngineFiles);
