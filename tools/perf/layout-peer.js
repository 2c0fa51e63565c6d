// Times one layout of each word list with the npm package crossword-layout-generator, a
// general crossword layout tool used as a yardstick. Input: one word list per line (words
// separated by blanks) on standard input; output: per line, the median milliseconds of one
// layout over the given number of runs; with a second argument "quality", also the words it
// placed, the words given, and the rows and columns of its layout.
const clg = require("crossword-layout-generator");

// The package prints notes of its own while it works; only our lines go out.
const print = console.log;
console.log = () => {};

const runs = Number(process.argv[2] || 200);
const quality = process.argv[3] === "quality";
const lines = require("fs").readFileSync(0, "utf8").split("\n").filter((line) => line.trim() !== "");
for (const line of lines) {
  const input = line.trim().split(/\s+/).map((answer) => ({ clue: "", answer }));
  const times = [];
  let layout = null;
  for (let i = 0; i < runs; ++i) {
    const start = process.hrtime.bigint();
    layout = clg.generateLayout(input);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)].toFixed(4);
  if (!quality) {
    print(median);
    continue;
  }
  const placed = layout.result.filter((word) => word.orientation !== "none").length;
  print(`${median} ${placed} ${input.length} ${layout.rows} ${layout.cols}`);
}
