#include "host/painter/painter_data.h"
#include "support/dbcs.h"

#include <algorithm>
#include <cctype>

namespace qvrtc {
namespace {

std::string KeyOf(const char* name) {
    std::string key = name ? name : "";
    StrToLower(key);
    return key;
}

PainterField FieldOrNew(PainterObject* painter, const char* name) {
    const PainterField* field = painter->Find(name);
    return field ? *field : PainterField{};
}

bool IsIdentifier(std::string_view name) {
    const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return !name.empty() && !MbIsDigit(name.front()) && std::ranges::all_of(name, allowed);
}

} // namespace

PainterField* PainterObject::Find(const char* name) {
    for (auto* fields : {&Columns, &Computes})
        if (const auto found = fields->find(KeyOf(name)); found != fields->end()) return &found->second;
    return nullptr;
}

extern "C" {

WORD WINAPI QGS_RTE_GetColumnAttributes(PainterObject* painter, const char* name) {
    return FieldOrNew(painter, name).Flags;
}

WORD WINAPI QGS_RTE_GetColumnWidth(PainterObject* painter, const char* name) {
    return FieldOrNew(painter, name).Width;
}

WORD WINAPI QGS_RTE_GetComputeAttributes(PainterObject* painter, const char* name) {
    return QGS_RTE_GetColumnAttributes(painter, name);
}

WORD WINAPI QGS_RTE_GetComputeWidth(PainterObject* painter, const char* name) {
    return QGS_RTE_GetColumnWidth(painter, name);
}

const char* WINAPI QGS_RTE_GetComputeExpression(PainterObject* painter, const char* name) {
    const PainterField* field = painter->Find(name);
    return field ? field->Expression.c_str() : nullptr;
}

BOOL WINAPI QGS_RTE_VerifyComputeName(PainterObject* painter, const char* name) {
    return IsIdentifier(name) && !painter->Find(name);
}

void WINAPI QGS_RTE_ModifyColumn(PainterObject* painter, const char* name, WORD flags, WORD width) {
    PainterField* field = painter->Find(name);
    if (!field) return;
    field->Flags = flags;
    field->Width = width;
}

void WINAPI QGS_RTE_ModifyCompute(PainterObject* painter, const char* name, const char* expression,
                                  WORD flags, WORD width, SHORT type) {
    PainterField* field = painter->Find(name);
    if (field) *field = {flags, width, expression, type, field->Format};
}

void WINAPI QGS_RTE_AddCompute(PainterObject* painter, const char* name, const char* expression, WORD flags,
                               WORD width, SHORT type) {
    painter->Computes[KeyOf(name)] = {flags, width, expression, type};
}

void WINAPI QGS_RTE_DeleteCompute(PainterObject* painter, const char* name) {
    painter->Computes.erase(KeyOf(name));
}

} // extern "C"
} // namespace qvrtc
