/*
 * Records and entry points of sc-viewer plug-ins.
 *
 * A plug-in is a shared object "plugins/NAME.so" beside the program. The program looks its functions up by the names
 * listed under "Functions a plug-in exports"; a plug-in exports those it needs. Every record below is exchanged in
 * exactly this layout (64-bit little-endian, natural alignment); the static assertions at the end fix it.
 *
 * Ownership: a record that a plug-in returns from a Generate function stays the plug-in's; the program hands it back
 * to the plug-in's Free function of the same kind. Records made by the program's SCFileLib_Alloc and
 * SCFileLib_Deserialize functions are freed with the program's SCFileLib_Free functions. All of them use malloc.
 *
 * Texts in records that a plug-in returns are 16-bit characters (SCFileLib_WChar); texts in records that the
 * program makes are narrow (Windows-1252). Coordinates are absolute, in metres, z up.
 *
 * Everything runs on the program's main thread.
 */
#ifndef SCPLUGIN_H
#define SCPLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/** A 16-bit character of the plug-in interface (UTF-16). */
typedef uint16_t SCFileLib_WChar;

/** The version of the interface described here. */
#define SCFILELIB_API_VERSION 23

typedef struct SCFileLib_Point {
    double x, y, z;
} SCFileLib_Point;

/** A texture coordinate (u, v), or a profile point (x, y) of a pipe. */
typedef struct SCFileLib_Point2D {
    double u, v;
} SCFileLib_Point2D;

/** Components from 0 to 1. */
typedef struct SCFileLib_Color {
    float red, green, blue, alpha;
} SCFileLib_Color;

typedef struct SCFileLib_IdxTriangle {
    uint32_t vertex[3];
    uint32_t material;
} SCFileLib_IdxTriangle;

/** A triangle mesh, or a piece of ground surface from GenerateSurface. */
typedef struct SCFileLib_TriangleMesh {
    int32_t vertexCount;
    SCFileLib_Point* vertices;
    SCFileLib_Point* normals;     /* carried, never read */
    SCFileLib_Point2D* texCoords; /* null: no texture coordinates */
    int32_t triangleCount;
    SCFileLib_IdxTriangle* triangles;
    uint32_t* infoIds;  /* null: all 0 */
    uint32_t* groupIds; /* null: all 0 */
    uint64_t reserved;
} SCFileLib_TriangleMesh;

typedef struct SCFileLib_Material {
    void* name;
    void* textureFile; /* the model keeps 255 bytes */
    SCFileLib_Color color;
    SCFileLib_Color ambient;
    SCFileLib_Color diffuse;
    SCFileLib_Color specular;
    SCFileLib_Color emission;
    float transparency;
    float shininess;
    int32_t reflective;
    float friction;
    float restitution;
    /* Below interface version 22 a material ends here (120 bytes). */
    double defaultWidth;  /* metres that the texture covers across */
    double defaultHeight; /* and upwards */
} SCFileLib_Material;

typedef struct SCFileLib_TexBoard {
    double x, y, z; /* foot of the centre line */
    float width;
    float height;
    uint8_t crossed;
    float rotation; /* degrees about the vertical */
    uint8_t tiltsToViewer;
    float tilt; /* degrees */
    uint32_t material;
    uint32_t backMaterial; /* 0xFFFFFFFF: none */
    int32_t heightMode;    /* 0 as given, 1 top at the ground, 2 on the ground */
    double dx, dy, dz;     /* added after the height mode */
    uint32_t info;
    uint32_t group;
} SCFileLib_TexBoard;

typedef struct SCFileLib_Text {
    double x, y, z;
    uint32_t material;
    float height;
    double width;
    double depth;
    double rotation;   /* degrees */
    double zRotation;  /* degrees */
    int32_t textBytes; /* bytes of text when flattened, with its NUL; negative: measured */
    void* text;
    int32_t fontBytes; /* the same for the font name */
    void* font;
    uint8_t facesCamera;
    double dx, dy, dz; /* added to the position */
    uint32_t info;
    uint32_t group;
    uint32_t align[2]; /* or-ed together: bits of the text's alignment */
} SCFileLib_Text;

typedef struct SCFileLib_Pipe {
    int32_t pointCount;
    uint32_t material;
    SCFileLib_Point* points;
    float* radii; /* from a plug-in: diameters */
    float* secondRadii;
    int32_t profileCount;
    SCFileLib_Point2D* profile;
    uint32_t sideCount;
    uint8_t unused;
    uint8_t followGround;
    double shift[3]; /* sideways offset, a value that is kept but not used, height shift */
    uint32_t info;
    uint32_t group;
    uint32_t flags;  /* low byte: 0 round, 1 profile; 2: lineWidth counts */
    float lineWidth; /* pixels */
} SCFileLib_Pipe;

typedef struct SCFileLib_Fence {
    int32_t pointCount;
    uint32_t material; /* a model material index, never translated */
    SCFileLib_Point* points;
    float height;
    float textureLength;
    double dx, dy, dz; /* added to every point */
    int32_t postMode;  /* 1 sink the first post, 2 the last, 3 both */
    uint8_t unused[16];
    uint32_t info;
    uint32_t group;
    int32_t absolute; /* 0: follows the ground */
} SCFileLib_Fence;

typedef struct SCFileLib_Building {
    uint32_t wallMaterial;
    uint32_t roofMaterial;
    uint32_t socketMaterial;
    int32_t pointCount;
    SCFileLib_Point* footprint;
    float height;
    float baseHeight;
    uint64_t unused1;
    float floorHeight;
    float facadeWidth;
    uint64_t unused2;
    int32_t roofLineCount;
    SCFileLib_Point* roofLine;
    uint32_t info;
    uint32_t group;
} SCFileLib_Building;

typedef struct SCFileLib_Info {
    void* title;
    void* text;
    void* link;
    uint32_t objectType; /* only when attached to an object */
    /* Below interface version 23 an information record ends here (28 bytes). */
    int32_t attributeCount;
    uint32_t* attributes;
    uint8_t identifier[16];
} SCFileLib_Info;

typedef struct SCFileLib_Attribute {
    void* value;
    uint32_t type;
} SCFileLib_Attribute;

typedef struct SCFileLib_AttributeType {
    void* name;
    uint8_t kind; /* 16: the values are links */
    void* secondText;
    uint8_t flag; /* non-zero sets bit 0 of flags */
    uint32_t flags;
    void* thirdText;
} SCFileLib_AttributeType;

typedef struct SCFileLib_Group {
    uint64_t unused;
    void* name; /* "/" separates a subgroup */
    uint8_t visible;
    uint8_t highlighted;
    float highlightColor[4]; /* 0 to 255 */
} SCFileLib_Group;

/** Configuration keys and their values, in 16-bit characters. A path in a value is the file's real name. */
typedef struct SCFileLib_Config {
    int32_t count;
    SCFileLib_WChar** keys;
    SCFileLib_WChar** values; /* may be null in the answer of GetConfigKeys: no defaults */
} SCFileLib_Config;

/* Kinds that the program only frees. */
typedef struct SCFileLib_Ditch SCFileLib_Ditch;
typedef struct SCFileLib_RoadLine SCFileLib_RoadLine;
typedef struct SCFileLib_Animation SCFileLib_Animation;
typedef struct SCFileLib_ElementArea SCFileLib_ElementArea;
typedef struct SCFileLib_ElementChain SCFileLib_ElementChain;
typedef struct SCFileLib_MaterialArea SCFileLib_MaterialArea;

/*
 * The table that ReceiveFunctionAddresses hands a plug-in, valid only during that call.
 */
typedef struct SCFileLib_HostTable {
    const SCFileLib_WChar* (*GetLanguage)(void);
    int (*FindMaterial)(const SCFileLib_WChar* name); /* -1: none */
    SCFileLib_WChar** (*GetMaterialNames)(void);      /* ends with null; free with FreeMaterialNames */
    void (*FreeMaterialNames)(SCFileLib_WChar** names);
    int (*Reserved)(void);
    int (*GetApiVersion)(void); /* 23 */
    const SCFileLib_WChar* (*Translate)(const SCFileLib_WChar* text);
    const char* (*GetEmptyText)(void);
} SCFileLib_HostTable;

/*
 * Functions a plug-in exports (each is optional; one of those up to ReceiveFunctionAddresses makes a plug-in):
 *
 *   bool InitializePlugin(void);  void UnInitializePlugin(void);
 *   void StartModelBuild(void);   void EndModelBuild(void);
 *   const char* GetPluginName(void);  int GetPluginApiVersion(void);  bool IsMultiThreadAware(void);
 *   bool IsSingleConfig(void);  SCFileLib_Config* GetConfigKeys(void);  void SetConfigValues(SCFileLib_Config*);
 *   SCFileLib_Config* ConfigDialog(void);   (null: cancelled, all bits set: failed)   void
 * FreeConfig(SCFileLib_Config*); SCFileLib_TriangleMesh* GenerateSurface(void);  SCFileLib_TriangleMesh*
 * GenerateMesh(void); SCFileLib_Pipe* GeneratePipe(void);  SCFileLib_Building* GenerateBuilding(void); SCFileLib_Fence*
 * GenerateFence(void); SCFileLib_TexBoard* GenerateTexBoard(void);  SCFileLib_Text* GenerateText(void);
 *   SCFileLib_Material* GenerateMaterial(void);  SCFileLib_Info* GenerateInfo(void);
 *   SCFileLib_Attribute* GenerateAttribute(void);  SCFileLib_AttributeType* GenerateAttributeType(void);
 *   SCFileLib_Group* GenerateGroup(void);
 *   and FreeTriangleMesh, FreePipe, FreeBuilding, FreeFence, FreeTexBoard, FreeText, FreeMaterial, FreeInfo,
 *   FreeAttribute, FreeAttributeType, FreeGroup, each void (record*);
 *   void ReceiveFunctionAddresses(const SCFileLib_HostTable* table, void* context);
 *   bool GetSupportedFileFormats(int* length, SCFileLib_WChar* buffer);
 *       false: the buffer is too small and *length holds the characters needed. True: the buffer holds
 *       "Description|*.ext|" pairs, NUL-terminated.
 *   bool GetProbeFileHeader(unsigned char* buffer, int* length, int index);
 *       true: signature number index (at most 112 bytes) is in buffer, its length in *length.
 *   const SCFileLib_WChar* GetLastErrorMessage(bool clear);
 *
 * Generate functions are called until they return null. bool is one byte.
 */

/* Functions the program exports to plug-ins. Narrow texts. */
SCFileLib_Info* SCFileLib_AllocInfo(void);
SCFileLib_Material* SCFileLib_AllocMaterial(const char* name);
SCFileLib_TexBoard* SCFileLib_AllocTexBoard(void);
SCFileLib_Pipe* SCFileLib_AllocPipe(void);
SCFileLib_Building* SCFileLib_AllocBuilding(void);
SCFileLib_Fence* SCFileLib_AllocFence(void);
SCFileLib_Text* SCFileLib_AllocText(void);
SCFileLib_TriangleMesh* SCFileLib_AllocTriangleMesh(void);

void SCFileLib_FreeMaterial(SCFileLib_Material* record);
void SCFileLib_FreeTexBoard(SCFileLib_TexBoard* record);
void SCFileLib_FreePipe(SCFileLib_Pipe* record);
void SCFileLib_FreeBuilding(SCFileLib_Building* record);
void SCFileLib_FreeFence(SCFileLib_Fence* record);
void SCFileLib_FreeElementArea(SCFileLib_ElementArea* record);
void SCFileLib_FreeElementChain(SCFileLib_ElementChain* record);
void SCFileLib_FreeGroup(SCFileLib_Group* record);
void SCFileLib_FreeMaterialArea(SCFileLib_MaterialArea* record);
void SCFileLib_FreeText(SCFileLib_Text* record);
void SCFileLib_FreeTriangleMesh(SCFileLib_TriangleMesh* record);
void SCFileLib_FreeInfo(SCFileLib_Info* record);
void SCFileLib_FreeAttribute(SCFileLib_Attribute* record);
void SCFileLib_FreeAttributeType(SCFileLib_AttributeType* record);
void SCFileLib_FreeDitch(SCFileLib_Ditch* record);
void SCFileLib_FreeRoadLine(SCFileLib_RoadLine* record);
void SCFileLib_FreeAnimation(SCFileLib_Animation* record);
void SCFileLib_FreeConfig(SCFileLib_Config* record);

/* Flatten a record into one malloc'ed block (*block); the size, or 0 with a null block when memory ran out.
 * Restore a record from such a block into zero-filled storage of the record's size; always true. */
#define SCFILELIB_DECLARE_FLAT(Kind)                                                                                   \
    uint64_t SCFileLib_Serialize##Kind(const SCFileLib_##Kind* record, void** block);                                  \
    int SCFileLib_Deserialize##Kind(const void* block, SCFileLib_##Kind* record);
SCFILELIB_DECLARE_FLAT(Point)
SCFILELIB_DECLARE_FLAT(Point2D)
SCFILELIB_DECLARE_FLAT(Color)
SCFILELIB_DECLARE_FLAT(IdxTriangle)
SCFILELIB_DECLARE_FLAT(TexBoard)
SCFILELIB_DECLARE_FLAT(Material)
SCFILELIB_DECLARE_FLAT(TriangleMesh)
SCFILELIB_DECLARE_FLAT(Text)
SCFILELIB_DECLARE_FLAT(Pipe)
SCFILELIB_DECLARE_FLAT(Fence)
SCFILELIB_DECLARE_FLAT(Building)
SCFILELIB_DECLARE_FLAT(Info)
SCFILELIB_DECLARE_FLAT(Attribute)
SCFILELIB_DECLARE_FLAT(AttributeType)
SCFILELIB_DECLARE_FLAT(Group)
#undef SCFILELIB_DECLARE_FLAT

#ifdef __cplusplus
}
#define SCFILELIB_STATIC_ASSERT static_assert
#else
#define SCFILELIB_STATIC_ASSERT _Static_assert
#endif

#define SCFILELIB_CHECK(T, size) SCFILELIB_STATIC_ASSERT(sizeof(T) == size, #T " has the size of the interface")
#define SCFILELIB_AT(T, field, offset) SCFILELIB_STATIC_ASSERT(offsetof(T, field) == offset, #T "." #field)
SCFILELIB_CHECK(SCFileLib_Point, 24);
SCFILELIB_CHECK(SCFileLib_Point2D, 16);
SCFILELIB_CHECK(SCFileLib_Color, 16);
SCFILELIB_CHECK(SCFileLib_IdxTriangle, 16);
SCFILELIB_CHECK(SCFileLib_TriangleMesh, 72);
SCFILELIB_AT(SCFileLib_TriangleMesh, vertices, 8);
SCFILELIB_AT(SCFileLib_TriangleMesh, triangleCount, 32);
SCFILELIB_AT(SCFileLib_TriangleMesh, groupIds, 56);
SCFILELIB_CHECK(SCFileLib_Material, 136);
SCFILELIB_AT(SCFileLib_Material, color, 16);
SCFILELIB_AT(SCFileLib_Material, transparency, 96);
SCFILELIB_AT(SCFileLib_Material, restitution, 112);
SCFILELIB_AT(SCFileLib_Material, defaultWidth, 120);
SCFILELIB_CHECK(SCFileLib_TexBoard, 96);
SCFILELIB_AT(SCFileLib_TexBoard, crossed, 32);
SCFILELIB_AT(SCFileLib_TexBoard, rotation, 36);
SCFILELIB_AT(SCFileLib_TexBoard, tiltsToViewer, 40);
SCFILELIB_AT(SCFileLib_TexBoard, tilt, 44);
SCFILELIB_AT(SCFileLib_TexBoard, heightMode, 56);
SCFILELIB_AT(SCFileLib_TexBoard, dx, 64);
SCFILELIB_AT(SCFileLib_TexBoard, info, 88);
SCFILELIB_CHECK(SCFileLib_Text, 144);
SCFILELIB_AT(SCFileLib_Text, material, 24);
SCFILELIB_AT(SCFileLib_Text, width, 32);
SCFILELIB_AT(SCFileLib_Text, textBytes, 64);
SCFILELIB_AT(SCFileLib_Text, text, 72);
SCFILELIB_AT(SCFileLib_Text, fontBytes, 80);
SCFILELIB_AT(SCFileLib_Text, font, 88);
SCFILELIB_AT(SCFileLib_Text, facesCamera, 96);
SCFILELIB_AT(SCFileLib_Text, dx, 104);
SCFILELIB_AT(SCFileLib_Text, info, 128);
SCFILELIB_AT(SCFileLib_Text, align, 136);
SCFILELIB_CHECK(SCFileLib_Pipe, 96);
SCFILELIB_AT(SCFileLib_Pipe, points, 8);
SCFILELIB_AT(SCFileLib_Pipe, profileCount, 32);
SCFILELIB_AT(SCFileLib_Pipe, profile, 40);
SCFILELIB_AT(SCFileLib_Pipe, sideCount, 48);
SCFILELIB_AT(SCFileLib_Pipe, followGround, 53);
SCFILELIB_AT(SCFileLib_Pipe, shift, 56);
SCFILELIB_AT(SCFileLib_Pipe, info, 80);
SCFILELIB_AT(SCFileLib_Pipe, flags, 88);
SCFILELIB_AT(SCFileLib_Pipe, lineWidth, 92);
SCFILELIB_CHECK(SCFileLib_Fence, 80);
SCFILELIB_AT(SCFileLib_Fence, height, 16);
SCFILELIB_AT(SCFileLib_Fence, dx, 24);
SCFILELIB_AT(SCFileLib_Fence, postMode, 48);
SCFILELIB_AT(SCFileLib_Fence, info, 68);
SCFILELIB_AT(SCFileLib_Fence, absolute, 76);
SCFILELIB_CHECK(SCFileLib_Building, 80);
SCFILELIB_AT(SCFileLib_Building, pointCount, 12);
SCFILELIB_AT(SCFileLib_Building, footprint, 16);
SCFILELIB_AT(SCFileLib_Building, height, 24);
SCFILELIB_AT(SCFileLib_Building, floorHeight, 40);
SCFILELIB_AT(SCFileLib_Building, roofLineCount, 56);
SCFILELIB_AT(SCFileLib_Building, roofLine, 64);
SCFILELIB_AT(SCFileLib_Building, info, 72);
SCFILELIB_CHECK(SCFileLib_Info, 56);
SCFILELIB_AT(SCFileLib_Info, objectType, 24);
SCFILELIB_AT(SCFileLib_Info, attributeCount, 28);
SCFILELIB_AT(SCFileLib_Info, attributes, 32);
SCFILELIB_AT(SCFileLib_Info, identifier, 40);
SCFILELIB_CHECK(SCFileLib_Attribute, 16);
SCFILELIB_CHECK(SCFileLib_AttributeType, 40);
SCFILELIB_AT(SCFileLib_AttributeType, secondText, 16);
SCFILELIB_AT(SCFileLib_AttributeType, flag, 24);
SCFILELIB_AT(SCFileLib_AttributeType, flags, 28);
SCFILELIB_AT(SCFileLib_AttributeType, thirdText, 32);
SCFILELIB_CHECK(SCFileLib_Group, 40);
SCFILELIB_AT(SCFileLib_Group, name, 8);
SCFILELIB_AT(SCFileLib_Group, visible, 16);
SCFILELIB_AT(SCFileLib_Group, highlightColor, 20);
SCFILELIB_CHECK(SCFileLib_Config, 24);
SCFILELIB_CHECK(SCFileLib_HostTable, 64);
#undef SCFILELIB_CHECK
#undef SCFILELIB_AT
#undef SCFILELIB_STATIC_ASSERT

#endif
