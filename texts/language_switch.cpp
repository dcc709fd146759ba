// The language switch: picks a language's filler by the name kept in the interface
// settings and runs it.
#include "texts/language_table.h"
#include "texts/ui_texts.h"

#include <cstring>

// Every language runs its own filler, generated from its PO file. "Romana" is the name
// stored settings carry for Romanian.
const t_language_filler language_fillers[language_filler_count] = {
  {"Afrikaans", fill_ui_texts_afrikaans},
  {"Albanian", fill_ui_texts_albanian},
  {"Arabic", fill_ui_texts_arabic},
  {"Bulgarian", fill_ui_texts_bulgarian},
  {"Chinese", fill_ui_texts_chinese},
  {"Croatian", fill_ui_texts_croatian},
  {"Czech", fill_ui_texts_czech},
  {"Danish", fill_ui_texts_danish},
  {"Dutch", fill_ui_texts_dutch},
  {"English", fill_ui_texts_english},
  {"Estonian", fill_ui_texts_estonian},
  {"Finnish", fill_ui_texts_finnish},
  {"French", fill_ui_texts_french},
  {"German", fill_ui_texts_german},
  {"Greek", fill_ui_texts_greek},
  {"Hungarian", fill_ui_texts_hungarian},
  {"Indonesian", fill_ui_texts_indonesian},
  {"Italian", fill_ui_texts_italian},
  {"Korean", fill_ui_texts_korean},
  {"Latvian", fill_ui_texts_latvian},
  {"Lithuanian", fill_ui_texts_lithuanian},
  {"Malaysian", fill_ui_texts_malaysian},
  {"Norwegian", fill_ui_texts_norwegian},
  {"Polish", fill_ui_texts_polish},
  {"Portuguese", fill_ui_texts_portuguese},
  {"Romana", fill_ui_texts_romanian},
  {"Russian", fill_ui_texts_russian},
  {"Slovak", fill_ui_texts_slovak},
  {"Slovenian", fill_ui_texts_slovenian},
  {"Spanish", fill_ui_texts_spanish},
  {"Swedish", fill_ui_texts_swedish},
  {"Thai", fill_ui_texts_thai},
  {"Turkish", fill_ui_texts_turkish},
  {"Ukrainian", fill_ui_texts_ukrainian},
  {"Vietnamese", fill_ui_texts_vietnamese},
  {"Hindi", fill_ui_texts_hindi},
};

// A linear search in table order with strcmp, so matching is exact and case-sensitive, and the
// first equal name wins. A null or unlisted name gives null.
const t_language_filler* find_language_filler(const char* language_name)
{
  if (language_name == nullptr)
    return nullptr;
  for (const t_language_filler& language : language_fillers)
    if (std::strcmp(language.name, language_name) == 0)
      return &language;
  return nullptr;
}

// Nothing is cleared before a filler runs. A null or unknown name falls back to the English
// filler, so some filler always runs. For example, "Romanian" is not in the table, which stores
// "Romana", so it gets English.
void set_language(const char* language_name)
{
  const t_language_filler* language = find_language_filler(language_name);
  if (language != nullptr)
    language->fill();
  else
    fill_ui_texts_english();
}
