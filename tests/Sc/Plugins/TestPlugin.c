/* A plug-in that gives one record of every kind for each configuration, and logs what the program asks of it. */

#include "scplugin.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef TEST_PLUGIN_NAME
/* The build can define another name, so this one source can make libraries with different or equal
   names. */
#define TEST_PLUGIN_NAME "TestPlugin"
#endif

/* Keeps the entry visible to dlsym even when the library is built with hidden symbols. */
#define EXPORT __attribute__((visibility("default")))

/* Names of calls with one space between them, so the test can split the text into words. */
static char g_log[8192];
static char g_mode[64];
/* -1 until SetConfigValues is first called. */
static int g_configuration = -1;
/* One slot for each kind, 0 to 11, cleared with each new configuration. Most slots are flags; slot
   4 counts the materials given. */
static int g_given[32];
static int g_hostVersion;
/* Points to static text, or is null when there is no error. Nobody frees it. */
static const SCFileLib_WChar* g_error;

static void Log(const char* entry) {
    /* Appends at the current end, with a space unless the log is empty. snprintf gets the room
       that is left, so a full log cuts the entry short and never overflows. */
    size_t used = strlen(g_log);
    snprintf(g_log + used, sizeof g_log - used, "%s%s", used ? " " : "", entry);
}

/* Whether the kind has already given its record in this configuration. */
static bool Given(int kind) {
    /* The first call marks the kind and returns false, later ones return true until
       SetConfigValues clears the slots. */
    if (g_given[kind])
        return true;
    g_given[kind] = 1;
    return false;
}

/* The result is allocated here and released by the free function of the record that holds it. */
static SCFileLib_WChar* Wide(const char* text) {
    size_t length = strlen(text);
    SCFileLib_WChar* wide = malloc((length + 1) * sizeof *wide);
    /* Runs to length inclusive to copy the closing zero. The cast keeps characters above 127 from
       turning into large values through their sign. */
    for (size_t i = 0; i <= length; ++i)
        wide[i] = (unsigned char)text[i];
    return wide;
}

static const SCFileLib_WChar kFailure[] = {'b', 'a', 'd', ' ', 'c', 'o', 'n', 'f', 'i', 'g', 0};

EXPORT const char* TestPlugin_Log(void) {
    /* This is the live buffer: later calls change it, so a caller that wants to keep the text must
       copy it. */
    return g_log;
}
EXPORT int TestPlugin_HostVersion(void) {
    return g_hostVersion;
}
/* Resets the log but not the configuration, the slots or a pending error. */
EXPORT void TestPlugin_SetMode(const char* mode) {
    snprintf(g_mode, sizeof g_mode, "%s", mode);
    g_log[0] = 0;
}

EXPORT const char* GetPluginName(void) {
    Log("GetPluginName");
    return TEST_PLUGIN_NAME;
}
EXPORT void ReceiveFunctionAddresses(const SCFileLib_HostTable* table, void* context) {
    (void)context;
    Log("ReceiveFunctionAddresses");
    /* Calls back at once, so the table must already be filled in when the host hands it over. */
    g_hostVersion = table->GetApiVersion();
}
EXPORT bool IsMultiThreadAware(void) {
    Log("IsMultiThreadAware");
    return false;
}
EXPORT bool InitializePlugin(void) {
    Log("InitializePlugin");
    /* False tells the host to drop the plug-in. The mode must therefore be set before this call. */
    return strcmp(g_mode, "refuse") != 0;
}
EXPORT void UnInitializePlugin(void) {
    Log("UnInitializePlugin");
}
EXPORT int GetPluginApiVersion(void) {
    Log("GetPluginApiVersion");
    return 23;
}
EXPORT void StartModelBuild(void) {
    Log("StartModelBuild");
}
EXPORT void EndModelBuild(void) {
    Log("EndModelBuild");
}

EXPORT bool IsSingleConfig(void) {
    return strcmp(g_mode, "single") == 0;
}

/* Three keys; the first tells the configuration apart, the last names the source file. */
EXPORT SCFileLib_Config* GetConfigKeys(void) {
    /* Everything is static because the caller gets pointers into it and must not free them. The
       defaults are "0", "1" and an empty file name. */
    static SCFileLib_WChar keyCfg[] = {'c', 'f', 'g', 0}, keyWidth[] = {'W', 'i', 'd', 't', 'h', 0};
    static SCFileLib_WChar keyFile[] = {'F', 'i', 'l', 'e', 'n', 'a', 'm', 'e', 0};
    static SCFileLib_WChar zero[] = {'0', 0}, one[] = {'1', 0}, none[] = {0};
    static SCFileLib_WChar* keys[] = {keyCfg, keyWidth, keyFile};
    static SCFileLib_WChar* values[] = {zero, one, none};
    static SCFileLib_Config block = {3, keys, values};
    return &block;
}

/* Null means that the user cancelled, a pointer with all bits set means failure, and anything else
   is an answer that the host returns through FreeConfig. */
EXPORT SCFileLib_Config* ConfigDialog(void) {
    if (strcmp(g_mode, "cancel") == 0)
        return NULL;
    if (strcmp(g_mode, "dialogfail") == 0) {
        g_error = kFailure;
        /* This value is a mark to compare with and must never be read through; the reason waits in
           g_error. */
        return (SCFileLib_Config*)~(uintptr_t)0;
    }
    SCFileLib_Config* answer = calloc(1, sizeof *answer);
    answer->count = 2;
    answer->keys = calloc(2, sizeof *answer->keys);
    answer->values = calloc(2, sizeof *answer->values);
    /* Differs in case from the key "Width", and the second key doesn't exist at all, so the host
       has to match the one and ignore the other. */
    answer->keys[0] = Wide("WIDTH");
    answer->values[0] = Wide("5");
    answer->keys[1] = Wide("unknown");
    answer->values[1] = Wide("7");
    /* Leaves two keys with no value array, so count alone doesn't promise that values can be read. */
    if (strcmp(g_mode, "novalues") == 0) {
        free(answer->values[0]), free(answer->values[1]), free(answer->values);
        answer->values = NULL;
    }
    return answer;
}

EXPORT void FreeConfig(SCFileLib_Config* config) {
    Log("FreeConfig");
    /* The value array may be null, as in the "novalues" mode; free ignores null. Only blocks from
       ConfigDialog belong here, as the one from GetConfigKeys is static. */
    for (int i = 0; i < config->count; ++i)
        free(config->keys[i]), free(config->values ? config->values[i] : NULL);
    free(config->keys), free(config->values), free(config);
}

EXPORT void SetConfigValues(SCFileLib_Config* config) {
    /* Takes the first character of the first value as a digit: "2" gives 2. Without a block, keys
       or values it falls back to 0. "cfg" must therefore stay the first key. */
    g_configuration = config && config->count > 0 && config->values ? config->values[0][0] - '0' : 0;
    /* Lets each kind give its record again; without this the second configuration would produce
       nothing. */
    memset(g_given, 0, sizeof g_given);
    if (strcmp(g_mode, "reject") == 0)
        g_error = kFailure;
}
EXPORT const SCFileLib_WChar* GetLastErrorMessage(bool clear) {
    /* Read before clearing, so the caller still gets the message that the clear removes. */
    const SCFileLib_WChar* message = g_error;
    if (clear)
        g_error = NULL;
    return message;
}

EXPORT bool GetSupportedFileFormats(int* length, SCFileLib_WChar* buffer) {
    static const char filter[] = "Test files (*.tst)|*.tst|";
    if (strcmp(g_mode, "stubborn") == 0)
        return false;
    /* The size counts the closing zero, 26 units here. If the buffer is too small, the needed size
       goes back in length with false, and the caller can ask again with more room. */
    if (*length < (int)sizeof filter) {
        *length = (int)sizeof filter;
        return false;
    }
    for (size_t i = 0; i < sizeof filter; ++i)
        buffer[i] = (unsigned char)filter[i];
    return true;
}
EXPORT bool GetProbeFileHeader(unsigned char* buffer, int* length, int index) {
    static const char* signatures[] = {"TESTFORMAT", "<TestModel"};
    if (index >= 2)
        return false;
    *length = (int)strlen(signatures[index]);
    /* Copies no closing zero, so length alone tells where the signature ends; the buffer needs
       room for 10 bytes for either one. */
    memcpy(buffer, signatures[index], (size_t)*length);
    return true;
}

/* Each generate function logs the first time that it is asked in a configuration. */
#define FIRST(kind, name)                                                                                              \
    if (Given(kind))                                                                                                   \
        return NULL;                                                                                                   \
    Log(name);

/* FIRST holds a return, so it stands before the allocation: a second call in the same
   configuration leaves with null, which ends the kind, and nothing leaks. */
EXPORT SCFileLib_AttributeType* GenerateAttributeType(void) {
    FIRST(0, "AttributeType")
    SCFileLib_AttributeType* r = calloc(1, sizeof *r);
    r->name = Wide("Owner");
    /* An empty text is still allocated, so the free function can treat all three alike. */
    r->secondText = Wide("");
    r->thirdText = Wide("m");
    return r;
}
/* The record came from this library's allocator, so it has to be released here and not by the
   host. The other free functions exist for the same reason. */
EXPORT void FreeAttributeType(SCFileLib_AttributeType* r) {
    free(r->name), free(r->secondText), free(r->thirdText), free(r);
}

EXPORT SCFileLib_Attribute* GenerateAttribute(void) {
    FIRST(1, "Attribute")
    SCFileLib_Attribute* r = calloc(1, sizeof *r);
    r->value = Wide("City");
    r->type = 0; /* the model index of the attribute type, which a new model gives 0 */
    return r;
}
EXPORT void FreeAttribute(SCFileLib_Attribute* r) {
    free(r->value), free(r);
}

EXPORT SCFileLib_Info* GenerateInfo(void) {
    FIRST(2, "Info")
    SCFileLib_Info* r = calloc(1, sizeof *r);
    r->title = Wide("Road");
    r->text = Wide("Main road");
    r->link = Wide("");
    r->attributeCount = 1;
    /* One id, left at 0 by calloc: the first attribute. */
    r->attributes = calloc(1, sizeof(uint32_t));
    return r;
}
EXPORT void FreeInfo(SCFileLib_Info* r) {
    free(r->title), free(r->text), free(r->link), free(r->attributes), free(r);
}

EXPORT SCFileLib_Group* GenerateGroup(void) {
    FIRST(3, "Group")
    SCFileLib_Group* r = calloc(1, sizeof *r);
    r->name = Wide("Roads/Main");
    r->visible = 1;
    return r;
}
EXPORT void FreeGroup(SCFileLib_Group* r) {
    free(r->name), free(r);
}

EXPORT SCFileLib_Material* GenerateMaterial(void) {
    /* Configuration 0 gives A and B, configuration 1 gives C. */
    static const char* names[2][2] = {{"A", "B"}, {"C", NULL}};
    /* Counts calls where the other kinds only set a flag, because one configuration can give two
       materials. Configuration 0 gives A, B, then null; configuration 1 gives C, then null. */
    int index = g_given[4]++;
    /* Any configuration other than 1 uses the first row, so configuration 2 gives A and B again. */
    int configuration = g_configuration == 1 ? 1 : 0;
    /* The range test must come first, as the table has just two columns. */
    if (index >= 2 || !names[configuration][index])
        return NULL;
    /* Logged for the first material only, so the log has one entry for each configuration. */
    if (index == 0)
        Log("Material");
    SCFileLib_Material* r = calloc(1, sizeof *r);
    r->name = Wide(names[configuration][index]);
    r->textureFile = Wide("");
    r->diffuse.red = 0.5f;
    r->defaultWidth = 2;
    return r;
}
EXPORT void FreeMaterial(SCFileLib_Material* r) {
    free(r->name), free(r->textureFile), free(r);
}

EXPORT SCFileLib_TriangleMesh* GenerateSurface(void) {
    FIRST(5, "Surface")
    SCFileLib_TriangleMesh* r = calloc(1, sizeof *r);
    /* The second triangle's copy of the corner (102, 200) is off by rounding, and (102, 202) sorts between the two. */
    static const SCFileLib_Point corners[6] = {{100, 200, 5},        {102, 200, 5}, {100, 202, 5},
                                               {102 + 1e-9, 200, 5}, {102, 202, 5}, {100, 202, 5}};
    r->vertexCount = 6;
    /* The corners are copied to the heap because FreeTriangleMesh frees them. */
    r->vertices = malloc(sizeof corners);
    memcpy(r->vertices, corners, sizeof corners);
    r->triangleCount = 2;
    r->triangles = calloc(2, sizeof *r->triangles);
    /* The triangles use corners 0, 1, 2 and 3, 4, 5 and share none by number, so it is left to the
       host to find that six corners are four points. */
    for (uint32_t i = 0; i < 3; ++i) {
        r->triangles[0].vertex[i] = i;
        r->triangles[1].vertex[i] = 3 + i;
    }
    return r;
}

/* The "fault" mode must reach the host as a real memory fault, not as the sanitizer's report of it. */
__attribute__((no_sanitize("undefined"))) EXPORT SCFileLib_TriangleMesh* GenerateMesh(void) {
    FIRST(6, "Mesh")
    if (strcmp(g_mode, "failmesh") == 0) {
        /* Null alone would mean that there are no more meshes; the pending error is what marks
           this as a failure. */
        g_error = kFailure;
        return NULL;
    }
    if (strcmp(g_mode, "fault") == 0)
        return *(SCFileLib_TriangleMesh* volatile*)NULL;
    SCFileLib_TriangleMesh* r = calloc(1, sizeof *r);
    static const SCFileLib_Point vertices[3] = {{10, 20, 1}, {13, 20, 1}, {10, 23, 4}};
    r->vertexCount = 3;
    r->vertices = malloc(sizeof vertices);
    memcpy(r->vertices, vertices, sizeof vertices);
    r->triangleCount = 1;
    r->triangles = calloc(1, sizeof *r->triangles);
    r->triangles[0].vertex[1] = 1;
    /* With three vertices the last valid number is 2, so 3 points just past the end. */
    r->triangles[0].vertex[2] = strcmp(g_mode, "badindex") == 0 ? 3 : 2;
    /* In configuration 0 material 1 (B) of its own; in configuration 1 material 0 (C); in 2 the model's third. */
    r->triangles[0].material = g_configuration == 0 ? 1 : g_configuration == 1 ? 0 : (uint32_t)-3;
    /* One id for each triangle. Information ids, normals and texture coordinates stay null. */
    r->groupIds = calloc(1, sizeof(uint32_t));
    r->groupIds[0] = 1;
    return r;
}
EXPORT void FreeTriangleMesh(SCFileLib_TriangleMesh* r) {
    /* Serves both surfaces and meshes. Arrays that were never set are null from calloc, and free
       ignores them. */
    free(r->vertices), free(r->normals), free(r->texCoords), free(r->triangles), free(r->infoIds), free(r->groupIds);
    free(r);
}

EXPORT SCFileLib_Pipe* GeneratePipe(void) {
    FIRST(7, "Pipe")
    SCFileLib_Pipe* r = calloc(1, sizeof *r);
    r->pointCount = 2;
    r->points = calloc(2, sizeof *r->points);
    /* The first point stays at the origin, so the pipe runs 10 along x. */
    r->points[1].x = 10;
    r->radii = malloc(2 * sizeof(float));
    r->secondRadii = malloc(2 * sizeof(float));
    for (int i = 0; i < 2; ++i)
        r->radii[i] = r->secondRadii[i] = 0.5f;
    r->sideCount = 8;
    return r;
}
EXPORT void FreePipe(SCFileLib_Pipe* r) {
    char entry[32];
    /* Logged before the memory is released. The value shows whether the host altered the record:
       0.5 if untouched, 0.25 if it had halved the diameter in place. */
    snprintf(entry, sizeof entry, "FreePipe:%g", r->radii[0]);
    Log(entry);
    free(r->points), free(r->radii), free(r->secondRadii), free(r->profile), free(r);
}

EXPORT SCFileLib_Text* GenerateText(void) {
    FIRST(8, "Text")
    SCFileLib_Text* r = calloc(1, sizeof *r);
    r->x = 1, r->y = 2;
    r->height = 2;
    r->text = Wide("Hello");
    r->font = Wide("Sans");
    return r;
}
EXPORT void FreeText(SCFileLib_Text* r) {
    free(r->text), free(r->font), free(r);
}

EXPORT SCFileLib_Building* GenerateBuilding(void) {
    FIRST(9, "Building")
    SCFileLib_Building* r = calloc(1, sizeof *r);
    static const SCFileLib_Point footprint[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    /* The four corners of a 10 by 10 square; the first isn't repeated to close it. */
    r->pointCount = 4;
    r->footprint = malloc(sizeof footprint);
    memcpy(r->footprint, footprint, sizeof footprint);
    r->height = 9;
    r->baseHeight = 0.5f;
    r->floorHeight = 3;
    r->facadeWidth = 10;
    return r;
}
EXPORT void FreeBuilding(SCFileLib_Building* r) {
    free(r->footprint), free(r->roofLine), free(r);
}

EXPORT SCFileLib_Fence* GenerateFence(void) {
    FIRST(10, "Fence")
    SCFileLib_Fence* r = calloc(1, sizeof *r);
    r->pointCount = 2;
    r->points = calloc(2, sizeof *r->points);
    /* The fence runs from the origin to (0, 5). */
    r->points[1].y = 5;
    r->height = 2;
    r->textureLength = 1;
    return r;
}
EXPORT void FreeFence(SCFileLib_Fence* r) {
    free(r->points), free(r);
}

EXPORT SCFileLib_TexBoard* GenerateTexBoard(void) {
    FIRST(11, "TexBoard")
    SCFileLib_TexBoard* r = calloc(1, sizeof *r);
    r->x = 5, r->y = 5;
    r->width = 1, r->height = 3;
    /* All bits set, so not a plain number within the configuration. The host is expected to make
       it material 0 and a two-sided board. */
    r->backMaterial = 0xFFFFFFFF;
    return r;
}
EXPORT void FreeTexBoard(SCFileLib_TexBoard* r) {
    /* The record holds no allocated parts, so freeing it alone is enough. */
    free(r);
}
