// Reads words (one per line) on stdin and prints those that the OpenCorpora morphology of the
// az package reads as a common noun in the nominative singular, in its own dictionary form.
// Usage: node noun_check.js DICTS_DIR < words.txt
const Az = require('az');
const fs = require('fs');

const words = fs.readFileSync(0, 'utf8').split('\n').filter(Boolean);
// Proper names, abbreviations, plural-only, slang, archaic and other marked readings do not count.
const excluded = ['Name', 'Surn', 'Patr', 'Geox', 'Orgn', 'Trad', 'Abbr', 'Erro', 'Dist', 'Init', 'Pltm',
                  'Infr', 'Slng', 'Arch', 'Litr', 'Obsc'];

Az.Morph.init(process.argv[2], () => {
  const nouns = words.filter(word => Az.Morph(word, {typos: 0, stutter: 0}).some(parse => {
    const tag = parse.tag;
    if (parse.parser !== 'Dictionary' || !tag.NOUN || !tag.sing || !tag.nomn) return false;
    if (excluded.some(grammeme => tag[grammeme])) return false;
    return parse.normalize().word.replace(/ё/g, 'е') === word;
  }));
  process.stdout.write(nouns.join('\n') + '\n');
});
