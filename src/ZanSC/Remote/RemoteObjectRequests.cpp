// The requests that insert, replace and remove model objects, and change their materials, texts and information.

#include "General/DebugLog.h"
#include "Sc/Import/Inserts.h"
#include "Sc/Model/ModelIndex.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/Remote/RemoteHandlers.h"
#include "ZanSC/Remote/RemoteObjects.h"
#include "ZanSC/View/Edit/ObjectMaterial.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace ZanLib {

namespace {

// Carries out requests that change or read single objects of the view's model. A handler checks
// its payload, finds the object by type and index, acts, and then marks the view or queues a
// redraw if something changed. Inserting, removing and attaching information work on a target
// model that is set just before the call and cleared just after. A cookie is a number chosen by
// the sender and kept per peer; it stands for an inserted object, so that later updates and
// removals need not know its index.
constexpr std::size_t kObjectHeader = 16;
constexpr std::size_t kMaterialParamsSize = 280;
constexpr std::size_t kMaterialFileNameWidth = 257;
constexpr std::size_t kTextParamsSize = 2256;

// The index is 64 bits wide so that signed and unsigned callers both fit: an unsigned 4294967295
// stays too large instead of turning into -1. Null means that the type or the index does not
// exist.
SCObject* FindObject(const SCFile& model, std::uint32_t type, std::int64_t index) {
    if (!IsTypeId(int(type)) || index < 0 || std::uint64_t(index) >= model.blocks[type].Amount())
        return nullptr;
    return model.blocks[type][std::size_t(index)];
}

void SendObjectReply(const RemoteRequest& request, std::uint32_t type, std::int32_t index, std::uint32_t cookie,
                     bool inPlace) {
    ReplyWriter reply(16);
    reply.Write<std::uint32_t>(0, type);
    reply.Write<std::int32_t>(4, index);
    reply.Write<std::uint32_t>(8, cookie);
    reply.Write<std::uint32_t>(12, inPlace ? 1u : 0u);
    // Updates are answered under the insert code too; the last field is 1 only for an update that
    // kept its index.
    request.from.SendReply(RemoteCode::InsertObject, reply.Bytes());
}

/// A copy that ends with a NUL, for the records of the plug-in interface.
std::string Terminated(std::span<const std::byte> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

std::int32_t FindObjectIndex(const View& view, const SCObject& object) {
    const int type = object.GetTypeId();
    if (!IsTypeId(type))
        return -1;
    const SCBlock& block = view.map->blocks[type];
    // Addresses are compared, so an equal copy is not found. The walk takes time in proportion to
    // the list.
    for (std::size_t i = 0; i < block.Amount(); ++i)
        if (block[i] == &object)
            return std::int32_t(i);
    return -1;
}

std::int32_t HandleInsertOrUpdateSCObject(RemoteDispatcher& remote, const RemoteRequest& request) {
    const bool update = request.code == RemoteCode::UpdateObject;
    const auto type = request.payload.Read<std::uint32_t>(0);
    const auto index = request.payload.Read<std::int32_t>(4);
    const auto cookie = request.payload.Read<std::uint32_t>(8);
    const auto size = request.payload.Read<std::uint32_t>(12);
    if (!type || !index || !cookie || !size)
        return -1;
    DebugPrint("ZanLib::HandleInsertOrUpdateSCObject: SC_REMOTE_INSERT/UPDATE_SCOBJECT\n\n  update=%i, type=%i, "
               "index=%i, size=%i\n",
               update ? 1 : 0, int(*type), int(*index), int(*size));
    // The record follows the 16 bytes of type, index, cookie and size. A size that runs past the
    // payload gives nothing, and the request is refused before the model is touched.
    const auto record = request.payload.ReadBytes(kObjectHeader, *size);
    if (!record)
        return -1;
    std::uint32_t objectType = *type;
    std::int32_t objectIndex = *index;
    const std::uint64_t peer = request.from.Id();
    // The cookie's place wins over the type and index in the payload. If cookie 7 was stored for
    // type 4 at index 12, an update with cookie 7 goes there whatever else was sent. An unknown
    // cookie refuses the update.
    if (update && *cookie != 0) {
        const auto place = remote.cookies.Find(peer, *cookie);
        if (!place)
            return -1;
        objectType = place->type;
        objectIndex = place->index;
    }
    if (!update) {
        // A new object has no index yet, so whatever was sent is dropped; -1 is passed on below as
        // 0xFFFFFFFF.
        objectIndex = -1;
        // A cookie that this peer already uses cannot name a second object. Nothing is inserted,
        // and the reply says so with index -1 and cookie 0xFFFFFFFF.
        if (*cookie != 0 && remote.cookies.Find(peer, *cookie)) {
            SendObjectReply(request, objectType, -1, 0xFFFFFFFFu, false);
            remote.QueueDeferred(RemoteDeferred::PostRedisplay);
            return 1;
        }
    }
    View& view = *theView;
    SetInsertTargetModel(view.map);
    // Records of the other kinds have no insert and give the index -1, as does a whole record that the insert
    // refuses. A record that does not hold what it announces is no request at all.
    const bool knownType = IsTypeId(int(objectType)) && objectType != TypeId::Point && objectType != TypeId::Triangle &&
                           objectType != TypeId::Texture && objectType != TypeId::Forest &&
                           objectType != TypeId::Tree && objectType != TypeId::Metadata &&
                           objectType != TypeId::UpdateOperation;
    bool restored = false;
    const std::int32_t result =
        knownType ? InsertSerialized(int(objectType), record->data(), record->size(),
                                     static_cast<std::uint32_t>(objectIndex), kHostApiVersion, &restored)
                  : -1;
    // Cleared before any of the returns below, so that no path leaves the target set.
    SetInsertTargetModel(nullptr);
    // Leaving here comes before the cookie is stored, so a record that could not be read leaves
    // its cookie free.
    if (knownType && !restored)
        return -1;
    // Stored even when the result is -1. The cookie then counts as used, and the removal handler
    // knows it by its negative index.
    if (!update && *cookie != 0)
        remote.cookies.Set(peer, *cookie, {objectType, result});
    if (result >= 0) {
        view.texBoardsChanged = true;
        // One bit for each type: type 5 sets 32. An unknown type cannot reach this shift, because
        // its result is -1.
        view.dirtyObjectTypes |= 1u << objectType;
    }
    // In place means that the object kept its index: an update of 12 that returns 12 sends 1, one
    // that returns 15 sends 0.
    SendObjectReply(request, objectType, result, *cookie, update && result >= 0 && result == objectIndex);
    remote.QueueDeferred(RemoteDeferred::PostRedisplay);
    return 1;
}

std::int32_t HandleRemoveSCObject(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto type = request.payload.Read<std::uint32_t>(0);
    const auto index = request.payload.Read<std::int32_t>(4);
    const auto cookie = request.payload.Read<std::uint32_t>(8);
    if (!type || !index || !cookie)
        return -1;
    std::uint32_t objectType = *type;
    std::int32_t objectIndex = *index;
    // Cookie 0 means none, and the type and index of the payload are used as they stand.
    if (*cookie != 0) {
        const auto place = remote.cookies.Find(request.from.Id(), *cookie);
        if (!place)
            return -1;
        // An insert that failed left its cookie with no object: there is nothing to remove, only the cookie.
        if (place->index < 0) {
            remote.cookies.Erase(request.from.Id(), *cookie);
            return -1;
        }
        objectType = place->type;
        objectIndex = place->index;
    }
    if (!IsTypeId(int(objectType)) || objectIndex < 0)
        return -1;
    SetInsertTargetModel(theView->map);
    const std::int32_t result = DoRemoveSCObjectAt(std::uint32_t(objectIndex), int(objectType), true);
    SetInsertTargetModel(nullptr);
    // The cookies change only after a real removal.
    if (result != 1)
        return -1;
    // Reported for removals without a cookie as well, since the object may have been inserted
    // under one.
    remote.cookies.Removed(objectType, objectIndex);
    theView->texBoardsChanged = true;
    theView->dirtyObjectTypes |= 1u << objectType;
    remote.QueueDeferredViewTimer();
    return 1;
}

std::int32_t HandleAddObjectInfo(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto type = request.payload.Read<std::uint32_t>(0);
    const auto index = request.payload.Read<std::uint32_t>(4);
    const auto titleLength = request.payload.Read<std::uint32_t>(8);
    const auto textLength = request.payload.Read<std::uint32_t>(12);
    if (!type || !index || !titleLength || !textLength)
        return -1;
    const auto title = request.payload.ReadBytes(16, *titleLength);
    // The text follows the title without a gap: a title of 5 bytes puts it at 21. It is read only
    // when the title fits, and the request needs both.
    const auto text = title ? request.payload.ReadBytes(16 + std::size_t(*titleLength), *textLength) : std::nullopt;
    if (!title || !text)
        return -1;
    // The record below holds bare pointers into these two strings, so they must live until the
    // attaching call has returned.
    std::string titleText = Terminated(*title);
    std::string bodyText = Terminated(*text);
    SCFileLib_Info record{};
    record.title = titleText.data();
    record.text = bodyText.data();
    record.objectType = *type;
    SetInsertTargetModel(theView->map);
    const std::int32_t result = DoAttachInfo(&record, *index, false);
    SetInsertTargetModel(nullptr);
    if (result < 0)
        return -1;
    remote.QueueDeferred(RemoteDeferred::PostRedisplay);
    return 1;
}

std::int32_t HandleAddObjectCallBack(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto type = request.payload.Read<std::uint32_t>(0);
    const auto index = request.payload.Read<std::uint32_t>(4);
    const auto text = request.payload.ReadFixedText(8, 128);
    const auto value = request.payload.Read<std::uint32_t>(136);
    // The text field is 128 bytes wide from 8, which puts the value at 136.
    if (!type || !index || !text || !value)
        return -1;
    SCObject* object = FindObject(*theView->map, *type, *index);
    // A missing object gives 0, apart from the -1 of a payload that is too short.
    if (!object)
        return 0;
    // The text is copied into a string and kept with the peer's id, type, index and value, so the
    // entry does not lean on the payload.
    remote.callBacks.Add(*object, {std::string(*text), request.from.Id(), *type, *index, *value});
    return 1;
}

bool HandleChangeObjectMaterial(View& view, RemoteDispatcher* remote, std::uint32_t type, std::uint32_t index,
                                std::string_view name) {
    SCObject* object = FindObject(*view.map, type, index);
    if (!object)
        return false;
    // The first entry of the list gives the class name. It exists, because an object of this type
    // was just found.
    DebugPrint("   objtype = %i (\"%s\"), obj idx %i, material=\"%.*s\"", int(type),
               view.map->blocks[type][0]->GetClassName(), int(index), int(name.size()), name.data());
    const ObjectMaterialChange change = SetObjectMaterialByImage(view, *object, name);
    // Without a dispatcher nothing is queued, and redrawing is left to the caller. A change to the
    // ground needs its rebuilding besides the redraw.
    if (remote && change.set)
        remote->QueueDeferred(change.groundChanged ? RemoteDeferred::Redraw | RemoteDeferred::RebuildGround
                                                   : RemoteDeferred::Redraw);
    return true;
}

std::int32_t HandleChangeObjectMaterialRequest(RemoteDispatcher& remote, const RemoteRequest& request) {
    DebugPrint("ZanLib::HandleChangeObjectMaterial: Got SC_REMOTE_CHANGEOBJECTMATERIAL.\n\n");
    const auto type = request.payload.Read<std::uint32_t>(0);
    const auto index = request.payload.Read<std::uint32_t>(4);
    const auto name = request.payload.ReadText(8);
    if (!type || !index || !name)
        return -1;
    // The name is cut to 256 characters. The result is not passed on, so a request for an object
    // that does not exist still returns 1.
    HandleChangeObjectMaterial(*theView, &remote, *type, *index, name->substr(0, 256));
    return 1;
}

namespace {

// The reads are not checked, so the caller must have made sure that the payload holds three bytes
// at the offset.
void ReadColour(const PayloadReader& payload, std::size_t offset, ColorBytes& colour) {
    for (std::size_t i = 0; i < 3; ++i)
        colour[i] = *payload.Read<std::uint8_t>(offset + i);
}

void WriteColour(ReplyWriter& reply, std::size_t offset, const ColorBytes& colour) {
    for (std::size_t i = 0; i < 3; ++i)
        reply.Write<std::uint8_t>(offset + i, colour[i]);
}

} // namespace

std::int32_t HandleSetMaterialParams(RemoteDispatcher& remote, const RemoteRequest& request) {
    const PayloadReader& payload = request.payload;
    // Index and mask take 8 bytes, four colours 12, three single bytes 3 and the file name 257,
    // which makes 280. With that size certain, the reads below need no checks.
    if (payload.Size() < kMaterialParamsSize)
        return -1;
    const auto index = *payload.Read<std::int32_t>(0);
    const auto mask = *payload.Read<std::uint32_t>(4);
    const std::string_view fileName = *payload.ReadFixedText(23, kMaterialFileNameWidth);
    DebugPrint("ZanLib::HandleSetMaterialParams: SC_REMOTE_SETMATERIALPARAMS\n\n  mat=%i, filename=%.*s, "
               "ambientRed=%i, ambientGreen=%i, ambientBlue=%i\n",
               index, int(fileName.size()), fileName.data(), int(*payload.Read<std::uint8_t>(8)),
               int(*payload.Read<std::uint8_t>(9)), int(*payload.Read<std::uint8_t>(10)));
    // Checked here because the view is used right after; up to this point only the payload was
    // read.
    if (!View::IsReady())
        return -1;
    SCFile& model = *theView->map;
    // An index outside the list changes nothing and still returns 1.
    if (index < 0 || std::uint32_t(index) >= model.Count<SCMaterial>())
        return 1;
    SCMaterial& material = model.At<SCMaterial>(std::uint32_t(index));
    // A mask bit stands for one field, and fields without theirs keep their value: 0x05 sets
    // ambient and specular only.
    if (mask & 0x01)
        ReadColour(payload, 8, material.ambient);
    if (mask & 0x02)
        ReadColour(payload, 11, material.diffuse);
    if (mask & 0x04)
        ReadColour(payload, 14, material.specular);
    if (mask & 0x08)
        ReadColour(payload, 17, material.emission);
    if (mask & 0x10)
        material.transparency = *payload.Read<std::uint8_t>(20);
    if (mask & 0x20)
        material.shininess = *payload.Read<std::uint8_t>(21);
    if (mask & 0x40)
        material.reflective = *payload.Read<std::uint8_t>(22) != 0;
    if (mask & 0x80) {
        material.SetFileName(fileName);
        // The path and the texture belong to the old name. Both are dropped before the loading,
        // which needs the new name in place.
        material.textureFilePath = String();
        material.FreeTexture();
        LoadMaterialTexture(*theView, index);
    }
    // What is cached by this count, such as the numbering of the geometry requests, is rebuilt at
    // its next use.
    ++model.changeCount;
    theView->MarkAllChanged();
    remote.QueueDeferred(RemoteDeferred::PostRedisplay);
    return 1;
}

std::int32_t HandleGetMaterialParams(RemoteDispatcher&, const RemoteRequest& request) {
    const auto index = request.payload.Read<std::int32_t>(0);
    if (!index)
        return -1;
    const SCFile& model = *theView->map;
    // No reply is sent for an index outside the list, though the request returns 1.
    if (*index < 0 || std::uint32_t(*index) >= model.Count<SCMaterial>())
        return 1;
    const SCMaterial& material = model.At<SCMaterial>(std::uint32_t(*index));
    ReplyWriter reply(kMaterialParamsSize);
    reply.Write<std::int32_t>(0, *index);
    // The reply has the layout of the setting request. With all mask bits on, sending it back
    // would set every field.
    reply.Write<std::uint32_t>(4, 0xFFFFFFFFu);
    WriteColour(reply, 8, material.ambient);
    WriteColour(reply, 11, material.diffuse);
    WriteColour(reply, 14, material.specular);
    WriteColour(reply, 17, material.emission);
    reply.Write<std::uint8_t>(20, material.transparency);
    reply.Write<std::uint8_t>(21, material.shininess);
    reply.Write<std::uint8_t>(22, material.reflective ? 1 : 0);
    // At most 256 characters are written, so the last byte of the field is left for the end of the
    // text.
    const std::string_view file = material.fileName.View().substr(0, kMaterialFileNameWidth - 1);
    for (std::size_t i = 0; i < file.size(); ++i)
        reply.Write<char>(23 + i, file[i]);
    request.from.SendReply(request.code, reply.Bytes());
    return 1;
}

std::int32_t HandleFindObjectInfo(RemoteDispatcher&, const RemoteRequest& request) {
    const auto phrase = request.payload.ReadText(8);
    if (!phrase)
        return -1;
    DebugPrint("ZanLib::HandleFindObjectInfo: Got SC_REMOTE_FINDOBJECTINFO, search phrase = %.*s\n\n",
               int(phrase->size()), phrase->data());
    const SCFile& model = *theView->map;
    const auto lower = [](std::string_view text) {
        std::string folded(text);
        std::ranges::transform(folded, folded.begin(), [](char c) { return FoldLower(c); });
        return folded;
    };
    // Phrase and texts are folded the same way, so case does not matter. An empty phrase is found
    // in every text.
    const std::string wanted = lower(*phrase);
    // The texts are formatted once and kept, since the second pass needs them again for the
    // replies.
    std::vector<String> texts(model.Count<SCInfo>());
    std::unordered_set<std::uint32_t> matching;
    for (std::uint32_t i = 0; i < model.Count<SCInfo>(); ++i) {
        texts[i] = model.At<SCInfo>(i).FormatText(false);
        if (lower(texts[i].View()).find(wanted) != std::string::npos)
            matching.insert(i);
    }
    // Without a match the objects are not walked and no reply goes out.
    if (matching.empty())
        return 1;
    for (int type = 0; type < kTypeCount; ++type) {
        const SCBlock& block = model.blocks[type];
        for (std::size_t i = 0; i < block.Amount(); ++i) {
            const SCObject& object = *block[i];
            // Information index 0 stands for none.
            if (object.GetInfoIndex() == 0 || !matching.contains(object.GetInfoIndex()))
                continue;
            // Each matching object gets a reply of its own, so information shared by three objects
            // is sent three times. The size is 8 bytes of type and index and 256 of text.
            ReplyWriter reply(264);
            reply.Write<std::uint32_t>(0, std::uint32_t(type));
            reply.Write<std::uint32_t>(4, std::uint32_t(i));
            // The text goes out with its case as it was, cut to 255 characters. The index is in
            // range, for only indices of this vector were put in the set.
            const std::string_view text = texts[object.GetInfoIndex()].View().substr(0, 255);
            for (std::size_t c = 0; c < text.size(); ++c)
                reply.Write<char>(8 + c, text[c]);
            request.from.SendReply(request.code, reply.Bytes());
        }
    }
    return 1;
}

std::int32_t HandleSetTextParams(RemoteDispatcher& remote, const RemoteRequest& request) {
    const PayloadReader& payload = request.payload;
    // The position ends the payload with three doubles from 2232, the last ending at 2256, so this
    // check covers the reads below.
    if (payload.Size() < kTextParamsSize)
        return -1;
    const auto index = *payload.Read<std::int32_t>(0);
    const auto mask = *payload.Read<std::uint32_t>(4);
    View& view = *theView;
    SCFile& model = *view.map;
    // This return must stay ahead of the removal from the tree, which has to be matched by the
    // insertion at the end.
    if (index < 0 || std::uint32_t(index) >= model.Count<SCText>())
        return 1;
    SCText& text = model.At<SCText>(std::uint32_t(index));
    // The lookup tree keeps the text where its bounds were: out first, back in once it has changed.
    model.Index().Remove(text);
    if (mask & 0x001) {
        std::string value(*payload.ReadFixedText(8, 2048));
        // Line ends of carriage return and newline become a plain newline.
        std::erase(value, '\r');
        text.text = String(value);
    }
    if (mask & 0x002)
        text.font = String(*payload.ReadFixedText(2096, 128));
    // The order here is that of the payload and of the mask bits. Rotation, at i = 3, has the bit
    // 0x20 and is read from 2056 + 24 = 2080. Moving an entry would change what callers set.
    double* numbers[] = {&text.height, &text.width, &text.depth, &text.rotation, &text.zrotation};
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        if (mask & (0x004u << i))
            *numbers[i] = *payload.Read<double>(2056 + 8 * i);
    if (mask & 0x080)
        text.attribs = *payload.Read<std::uint32_t>(2224);
    if (mask & 0x100)
        text.position = Point3d(*payload.Read<double>(2232), *payload.Read<double>(2240), *payload.Read<double>(2248));
    MarkObjectChanged(view, text);
    // A tree that lacks this text would miss it in lookups, so if it cannot take the text back it
    // is dropped whole.
    if (!model.Index().Insert(text))
        model.Index().DropObjectTree();
    remote.QueueDeferred(RemoteDeferred::Redraw);
    return 1;
}

std::int32_t HandleGetObjectMaterials(RemoteDispatcher&, const RemoteRequest& request) {
    const auto id = request.payload.Read<std::uint32_t>(0);
    const auto type = request.payload.Read<std::uint32_t>(4);
    const auto index = request.payload.Read<std::int32_t>(8);
    if (!id || !type || !index)
        return -1;
    ReplyWriter reply(24);
    reply.Write<std::uint32_t>(0, *id);
    reply.Write<std::uint32_t>(4, *type);
    reply.Write<std::int32_t>(8, *index);
    // The three materials start as -1 and are overwritten only where there is one to report. An
    // object that is not found is thus still answered.
    reply.Write<std::int32_t>(12, -1);
    reply.Write<std::int32_t>(16, -1);
    reply.Write<std::int32_t>(20, -1);
    if (const SCObject* object = FindObject(*theView->map, *type, *index)) {
        // Cut to 16 bits, so an index of -1 in an object that exists arrives as 65535 and differs
        // from the -1 of an unused field.
        reply.Write<std::uint32_t>(12, std::uint32_t(object->GetMaterialIndex()) & 0xFFFFu);
        // Only buildings have a roof and a base material; for other types both fields stay -1.
        if (const auto* building = object->As<SCBuilding>()) {
            reply.Write<std::uint32_t>(16, std::uint32_t(building->roofMaterial) & 0xFFFFu);
            reply.Write<std::uint32_t>(20, std::uint32_t(building->baseMaterial) & 0xFFFFu);
        }
    }
    request.from.SendReply(request.code, reply.Bytes());
    return 1;
}

} // namespace ZanLib
