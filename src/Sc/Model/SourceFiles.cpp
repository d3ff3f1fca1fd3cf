/*
 * Keeps the records of loaded files and clears the raw pointers to them before a record is
 * deleted. Such pointers sit in SCObject's current source file, in the current model and in the
 * objects of its blocks.
 */
#include "Sc/Model/SourceFiles.h"

#include "Sc/Model/SCFile.h"

namespace ZanLib {
namespace {

/// Clears every pointer to a record that `isGoing` accepts.
void Unlink(auto isGoing) {
    if (isGoing(SCObject::GetCurrentSourceFile()))
        SCObject::SetCurrentSourceFile(nullptr);
    SCFile* model = SCFile::Current();
    if (!model)
        return;
    if (isGoing(model->currentSourceFile))
        model->currentSourceFile = nullptr;
    for (const SCBlock& block : model->blocks)
        for (SCObject* object : block)
            if (isGoing(object->sourceFile))
                object->sourceFile = nullptr;
}

} // namespace

SCSourceFileList& SCSourceFileList::Default() {
    static SCSourceFileList list;
    return list;
}

CModelInfo& SCSourceFileList::Add(std::string_view name) {
    // The record is held by pointer, so its address stays good when the vector grows.
    CModelInfo& record = *files.emplace_back(std::make_unique<CModelInfo>(CModelInfo{String(name)}));
    SCObject::SetCurrentSourceFile(&record);
    return record;
}

void SCSourceFileList::RemoveLast() {
    if (files.empty())
        return;
    // Must come before the record is freed. Objects of earlier files keep theirs, but no file is
    // current afterwards if this one was.
    Unlink([last = files.back().get()](const CModelInfo* record) { return record == last; });
    files.pop_back();
}

void SCSourceFileList::Clear() {
    Unlink([](const CModelInfo*) { return true; });
    files.clear();
    paths.clear();
    // An emptied view shows no file, so the model's information names none.
    modelName = String();
}

} // namespace ZanLib
